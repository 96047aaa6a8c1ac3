#include "tools/sprites/catalogue.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <set>
#include <sstream>

namespace {

// The words of one line and a cursor over them.
class Words {
 public:
  explicit Words(const std::string& line) {
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string w; in >> w;) words_.push_back(w);
  }
  bool empty() const { return words_.empty(); }
  bool done() const { return at_ >= words_.size(); }
  bool next(std::string& word) {
    if (done()) return false;
    word = words_[at_++];
    return true;
  }
  bool take(const char* word) {
    if (done() || words_[at_] != word) return false;
    ++at_;
    return true;
  }
  bool number(int32_t& value) {
    if (done()) return false;
    const std::string& w = words_[at_];
    errno = 0;
    char* end = nullptr;
    const long n = std::strtol(w.c_str(), &end, 10);
    if (w.empty() || *end || errno || n < INT32_MIN || n > INT32_MAX) return false;
    value = static_cast<int32_t>(n);
    ++at_;
    return true;
  }
  bool rect(CatalogueRect& r) { return number(r.left) && number(r.top) && number(r.right) && number(r.bottom); }
  // True when the next word is a number, without taking it.
  bool numberFollows() const {
    if (done()) return false;
    const std::string& w = words_[at_];
    return std::isdigit(static_cast<unsigned char>(w[0])) || (w[0] == '-' && w.size() > 1);
  }

 private:
  std::vector<std::string> words_;
  size_t at_ = 0;
};

constexpr const char kFrameForm[] =
    "expected: frame <name> <image> <width> <height> box <l t r b | centred> hit <l t r b [l t r b l t r b] | box> "
    "offset <x y> [shadowless]";

bool parseFrame(Words& w, FrameSpec& f, std::string& problem) {
  if (!w.next(f.name) || !w.next(f.image) || !w.number(f.width) || !w.number(f.height) || !w.take("box")) {
    problem = kFrameForm;
    return false;
  }
  if (w.take("centred")) {
    f.box.left = -(f.width / 2);
    f.box.right = f.box.left + f.width;
    f.box.top = -(f.height / 2);
    f.box.bottom = f.box.top + f.height;
  } else if (!w.rect(f.box)) {
    problem = kFrameForm;
    return false;
  }
  if (!w.take("hit")) {
    problem = kFrameForm;
    return false;
  }
  if (w.take("box")) {
    f.hit[0] = f.hit[1] = f.hit[2] = f.box;
  } else if (w.rect(f.hit[0])) {
    if (w.numberFollows()) {
      if (!w.rect(f.hit[1]) || !w.rect(f.hit[2])) {
        problem = "hit takes one rectangle or three";
        return false;
      }
    } else {
      f.hit[1] = f.hit[2] = f.hit[0];
    }
  } else {
    problem = kFrameForm;
    return false;
  }
  if (!w.take("offset") || !w.number(f.offsetX) || !w.number(f.offsetY)) {
    problem = kFrameForm;
    return false;
  }
  f.shadowless = w.take("shadowless");
  if (!w.done()) {
    problem = kFrameForm;
    return false;
  }
  return true;
}

}  // namespace

bool isIdentifier(const std::string& name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

bool parseCatalogue(const std::string& text, const std::string& fileName, Catalogue& catalogue, std::string& why) {
  std::istringstream in(text);
  std::set<std::string> names;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    Words w(line);
    if (w.empty()) continue;
    const std::string where = fileName + ":" + std::to_string(number);
    auto fail = [&](const std::string& problem) {
      why = where + ": " + problem;
      return false;
    };
    std::string name;
    if (w.take("frame")) {
      FrameSpec f;
      f.where = where;
      std::string problem;
      if (!parseFrame(w, f, problem)) return fail(problem);
      name = f.name;
      catalogue.frames.push_back(f);
    } else if (w.take("animation")) {
      if (!w.next(name) || !w.done()) return fail("expected: animation <name>");
      catalogue.animations.push_back({name, where, {}});
    } else if (w.take("step")) {
      StepSpec s;
      s.where = where;
      if (!w.number(s.dx) || !w.number(s.dy) || !w.next(s.frame) || !w.number(s.shown) || !w.number(s.next) ||
          !w.done())
        return fail("expected: step <dx> <dy> <frame> <frames shown> <next>");
      if (catalogue.animations.empty()) return fail("a step belongs under an animation line");
      catalogue.animations.back().steps.push_back(s);
      continue;
    } else {
      return fail("expected a frame, animation or step line");
    }
    if (!isIdentifier(name)) return fail("\"" + name + "\" is not a C++ identifier");
    if (!names.insert(name).second) return fail("\"" + name + "\" is named twice");
  }
  return true;
}
