/*
 * Parses the sprite catalogue through readTextLines, one line at a time, turning frame, animation,
 * step and colours lines into the Catalogue's vectors and fields. parseFrame reads a frame line in
 * fixed order, filling in centred boxes and repeated hit rectangles. Step lines attach to the most
 * recent animation. Frame and animation names go into one set, so each must be an identifier and
 * used only once across both kinds.
 */
#include "tools/sprites/catalogue.h"

#include <set>
#include <sstream>

#include "tools/files/text_words.h"

namespace {

// A rectangle is four numbers: left, top, right, bottom.
bool rect(TextWords& w, CatalogueRect& r) {
  // Reading stops at the first word that is not a number.
  return w.number(r.left) && w.number(r.top) && w.number(r.right) && w.number(r.bottom);
}

// The message for any malformed frame line, except a hit with two rectangles.
constexpr const char kFrameForm[] =
    "expected: frame <name> <image> <width> <height> box <l t r b | centred> hit <l t r b [l t r b l t r b] | box> "
    "offset <x y> [shadowless]";

bool parseFrame(TextWords& w, FrameSpec& f, std::string& problem) {
  if (!w.next(f.name) || !w.next(f.image) || !w.number(f.width) || !w.number(f.height) || !w.take("box")) {
    problem = kFrameForm;
    return false;
  }
  if (w.take("centred")) {
    // Integer division truncates toward zero: width 5 gives left -2 and right 3, height 6 gives
    // top -3 and bottom 3.
    f.box.left = -(f.width / 2);
    f.box.right = f.box.left + f.width;
    f.box.top = -(f.height / 2);
    f.box.bottom = f.box.top + f.height;
  } else if (!rect(w, f.box)) {
    problem = kFrameForm;
    return false;
  }
  if (!w.take("hit")) {
    problem = kFrameForm;
    return false;
  }
  if (w.take("box")) {
    f.hit[0] = f.hit[1] = f.hit[2] = f.box;
  } else if (rect(w, f.hit[0])) {
    // A number after the first rectangle means three were given; otherwise the one rectangle is
    // copied into hit[1] and hit[2].
    if (w.numberFollows()) {
      if (!rect(w, f.hit[1]) || !rect(w, f.hit[2])) {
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
  // Any word left after the optional shadowless rejects the line.
  if (!w.done()) {
    problem = kFrameForm;
    return false;
  }
  return true;
}

}  // namespace

bool isIdentifier(const std::string& name) {
  // Characters are cast to unsigned char because the <cctype> functions take only values an
  // unsigned char can hold, or EOF.
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

bool parseCatalogue(const std::string& text, const std::string& fileName, Catalogue& catalogue, std::string& why) {
  std::set<std::string> names;
  // The callback returns an empty string for a good line and the reason for a bad one, which comes
  // back in fault with its line number.
  const LineFault fault = readTextLines(text, [&](int32_t number, TextWords& w) -> std::string {
    const std::string where = fileName + ":" + std::to_string(number);
    std::string name;
    if (w.take("frame")) {
      FrameSpec f;
      f.where = where;
      std::string problem;
      if (!parseFrame(w, f, problem)) return problem;
      name = f.name;
      catalogue.frames.push_back(f);
    } else if (w.take("animation")) {
      if (!w.next(name) || !w.done()) return "expected: animation <name>";
      catalogue.animations.push_back({name, where, {}});
    } else if (w.take("colours")) {
      if (!catalogue.colours.empty()) return "the colours are named once";
      if (!w.next(catalogue.colours) || !w.done()) return "expected: colours <use>";
      if (!isIdentifier(catalogue.colours)) return "\"" + catalogue.colours + "\" is not a C++ identifier";
      catalogue.coloursWhere = where;
      // colours and step lines return here, so their words never enter the name set.
      return {};
    } else if (w.take("step")) {
      StepSpec s;
      s.where = where;
      if (!w.number(s.dx) || !w.number(s.dy) || !w.next(s.frame) || !w.number(s.shown) || !w.number(s.next) ||
          !w.done())
        return "expected: step <dx> <dy> <frame> <frames shown> <next>";
      // Steps go to the latest animation even with frame lines between them.
      if (catalogue.animations.empty()) return "a step belongs under an animation line";
      catalogue.animations.back().steps.push_back(s);
      return {};
    } else {
      return "expected a frame, animation, step or colours line";
    }
    if (!isIdentifier(name)) return "\"" + name + "\" is not a C++ identifier";
    // One set holds both frame and animation names, so a frame and an animation cannot share a
    // name.
    if (!names.insert(name).second) return "\"" + name + "\" is named twice";
    return {};
  });
  // Formatted as "file:line: reason".
  if (fault) why = fileName + ":" + std::to_string(fault.number) + ": " + fault.why;
  return !fault;
}
