#include "tools/sprites/sprite_compiler.h"

#include <cstdio>
#include <map>
#include <sstream>

#include "tools/files/output_file.h"

namespace {

// The value that marks a hit rectangle of an invisible object; a frame never stores it.
constexpr int32_t kInvisibleMark = -100;
constexpr int32_t kGroundLineBytes = 320;

uint8_t pixelAt(const IndexedImage& image, int x, int y) {
  return image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
}

std::string rectText(const CatalogueRect& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
         std::to_string(r.bottom);
}

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string baseName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct CompiledFrame {
  const FrameSpec* entry;
  std::vector<SpriteRun> runs;
  std::vector<uint8_t> pixels;
  std::vector<ShadowSpan> spans;
};

void emitBytes(std::ostringstream& out, const std::vector<uint8_t>& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    out << (i % 20 == 0 ? "\n    " : " ") << static_cast<int>(bytes[i]) << ",";
  }
  out << "\n";
}

std::string emitHeader(const std::string& set, const std::string& catalogueName, const Catalogue& catalogue) {
  std::ostringstream out;
  out << "// The " << set << " frame set, compiled by spritec from " << catalogueName << ". Do not edit.\n"
      << "#pragma once\n#include \"formats/frame.h\"\n\nnamespace frames::" << set << " {\n\n";
  for (const FrameSpec& f : catalogue.frames) out << "extern const Frame " << f.name << ";\n";
  if (!catalogue.animations.empty()) out << "\n";
  for (const AnimationSpec& a : catalogue.animations)
    out << "extern const AnimStep " << a.name << "[" << a.steps.size() << "];\n";
  out << "\nextern const FrameSet frameSet;\n\n}  // namespace frames::" << set << "\n";
  return out.str();
}

std::string emitSource(const std::string& set, const std::string& catalogueName, const Catalogue& catalogue,
                       const std::vector<CompiledFrame>& frames) {
  std::ostringstream out;
  out << "// The " << set << " frame set, compiled by spritec from " << catalogueName << ". Do not edit.\n"
      << "#include \"frames/" << set << ".h\"\n\n"
      << "// The stores, pixels and spans behind the frames, apart from the catalogue's own names.\n"
      << "namespace frames::" << set << "::compiled {\nnamespace {\n";
  for (const CompiledFrame& c : frames) {
    const std::string& n = c.entry->name;
    out << "\n";
    if (!c.runs.empty()) {
      out << "constexpr uint8_t " << n << "Pixels[] = {";
      emitBytes(out, c.pixels);
      out << "};\nconstexpr SpriteRun " << n << "Runs[] = {\n";
      for (const SpriteRun& r : c.runs)
        out << "    {" << r.row << ", " << r.column << ", " << r.length << ", " << r.first << "},\n";
      out << "};\n";
    }
    out << "constexpr CompiledSprite " << n << "Sprite = {" << c.runs.size() << ", "
        << (c.runs.empty() ? "nullptr, nullptr" : n + "Runs, " + n + "Pixels") << "};\n";
    if (!c.spans.empty()) {
      out << "constexpr ShadowSpan " << n << "Spans[] = {\n";
      for (const ShadowSpan& s : c.spans)
        out << "    {" << s.destSkip << ", " << s.sourceSkip << ", " << s.length << "},\n";
      out << "};\n";
    }
    out << "constexpr ShadowSpanList " << n << "Shadow = {" << c.spans.size() << ", "
        << (c.spans.empty() ? "nullptr" : n + "Spans") << "};\n";
  }
  out << "\n}  // namespace\n}  // namespace frames::" << set << "::compiled\n\nnamespace frames::" << set << " {\n";
  for (const CompiledFrame& c : frames) {
    const FrameSpec& f = *c.entry;
    const std::string& n = f.name;
    out << "\nconstinit const Frame " << n << " = {\n"
        << "    " << f.width << ", " << f.height << ",\n"
        << "    {" << f.box.left << ", " << f.box.top << ", " << f.box.right << ", " << f.box.bottom << "},\n"
        << "    {" << f.hit[0].left << ", " << f.hit[1].left << ", " << f.hit[2].left << "},\n"
        << "    {" << f.hit[0].top << ", " << f.hit[1].top << ", " << f.hit[2].top << "},\n"
        << "    {" << f.hit[0].right << ", " << f.hit[1].right << ", " << f.hit[2].right << "},\n"
        << "    {" << f.hit[0].bottom << ", " << f.hit[1].bottom << ", " << f.hit[2].bottom << "},\n"
        << "    " << f.offsetX << ", " << f.offsetY << ",\n"
        << "    &compiled::" << n << "Sprite,\n    &compiled::" << n << "Shadow,\n};\n";
  }
  for (const AnimationSpec& a : catalogue.animations) {
    out << "\nconstinit const AnimStep " << a.name << "[" << a.steps.size() << "] = {\n";
    for (const StepSpec& s : a.steps)
      out << "    {" << s.dx << ", " << s.dy << ", &" << s.frame << ", " << s.shown - 1 << ", " << s.next << "},\n";
    out << "};\n";
  }
  out << "\n}  // namespace frames::" << set << "\n\nnamespace frames::" << set << "::compiled {\nnamespace {\n";
  if (!catalogue.frames.empty()) {
    out << "constexpr NamedFrame kFrames[] = {\n";
    for (const FrameSpec& f : catalogue.frames) out << "    {\"" << f.name << "\", &" << f.name << "},\n";
    out << "};\n";
  }
  if (!catalogue.animations.empty()) {
    out << "constexpr NamedAnimation kAnimations[] = {\n";
    for (const AnimationSpec& a : catalogue.animations)
      out << "    {\"" << a.name << "\", " << a.name << ", " << a.steps.size() << "},\n";
    out << "};\n";
  }
  out << "}  // namespace\n}  // namespace frames::" << set << "::compiled\n\nconstinit const FrameSet frames::" << set
      << "::frameSet = {\"" << set << "\", \"" << catalogue.colours << "\", " << catalogue.frames.size() << ", "
      << (catalogue.frames.empty() ? "nullptr" : "compiled::kFrames") << ", " << catalogue.animations.size() << ", "
      << (catalogue.animations.empty() ? "nullptr" : "compiled::kAnimations") << "};\n";
  return out.str();
}

}  // namespace

void compileStores(const IndexedImage& image, std::vector<SpriteRun>& runs, std::vector<uint8_t>& pixels) {
  runs.clear();
  pixels.clear();
  for (int y = 0; y < image.height; ++y) {
    int x = 0;
    while (x < image.width) {
      if (pixelAt(image, x, y) == 0) {
        ++x;
        continue;
      }
      const int start = x;
      const auto first = static_cast<int32_t>(pixels.size());
      while (x < image.width && pixelAt(image, x, y) != 0) pixels.push_back(pixelAt(image, x++, y));
      runs.push_back({y, start, x - start, first});
    }
  }
}

std::vector<ShadowSpan> compileShadow(const IndexedImage& image) {
  const int rows = (image.height + 1) / 2;
  const int columns = (image.width + 1) / 2;
  auto shaded = [&](int r, int c) {
    for (int y = 2 * r; y < 2 * r + 2 && y < image.height; ++y)
      for (int x = 2 * c; x < 2 * c + 2 && x < image.width; ++x)
        if (pixelAt(image, x, y) != 0) return true;
    return false;
  };
  std::vector<ShadowSpan> spans;
  int endRow = 0, endColumn = 0;  // where the previous span ended
  for (int r = 0; r < rows; ++r) {
    int c = 0;
    while (c < columns) {
      if (!shaded(r, c)) {
        ++c;
        continue;
      }
      const int start = c;
      while (c < columns && shaded(r, c)) ++c;
      const int rowsDown = r - endRow;
      spans.push_back({rowsDown * kSpriteLineBytes + start - endColumn, rowsDown * kGroundLineBytes + start - endColumn,
                       c - start});
      endRow = r;
      endColumn = c;
    }
  }
  return spans;
}

bool checkFrame(const FrameSpec& f, std::string& why) {
  auto fail = [&](const std::string& problem) {
    why = f.where + ": frame " + f.name + ": " + problem;
    return false;
  };
  if (f.width < 1 || f.height < 1) return fail("width and height must be at least 1");
  if (f.box.right - f.box.left != f.width || f.box.bottom - f.box.top != f.height)
    return fail("box " + rectText(f.box) + " is not " + std::to_string(f.width) + " x " + std::to_string(f.height));
  if (f.offsetX != f.box.left || f.offsetY != f.box.top)
    return fail("drawing offset " + std::to_string(f.offsetX) + " " + std::to_string(f.offsetY) +
                " is not the box's left and top");
  const int32_t values[] = {f.box.left,      f.box.top,       f.box.right,     f.box.bottom,  f.hit[0].left,
                            f.hit[0].top,    f.hit[0].right,  f.hit[0].bottom, f.hit[1].left, f.hit[1].top,
                            f.hit[1].right,  f.hit[1].bottom, f.hit[2].left,   f.hit[2].top,  f.hit[2].right,
                            f.hit[2].bottom, f.offsetX,       f.offsetY};
  for (int32_t v : values)
    if (v == kInvisibleMark) return fail("-100 marks the rectangles of invisible objects and cannot be stored");
  for (int k = 0; k < 3; ++k)
    if (f.hit[k].left > f.hit[k].right || f.hit[k].top > f.hit[k].bottom)
      return fail("hit rectangle " + std::to_string(k) + " (" + rectText(f.hit[k]) + ") has its edges out of order");
  return true;
}

bool checkImage(const FrameSpec& f, const IndexedImage& image, std::string& why) {
  if (image.width == f.width && image.height == f.height) return true;
  why = f.where + ": frame " + f.name + ": " + f.image + " is " + std::to_string(image.width) + " x " +
        std::to_string(image.height) + ", not " + std::to_string(f.width) + " x " + std::to_string(f.height);
  return false;
}

bool checkShadowInsideHalfBox(const FrameSpec& f, const std::vector<ShadowSpan>& spans, std::string& why) {
  // C++ division truncates toward zero, as the game halves the box and the drawing offset.
  const int32_t left = f.box.left / 2, right = f.box.right / 2, top = f.box.top / 2, bottom = f.box.bottom / 2;
  int64_t at = 0;  // in the 400-byte-wide view, from the shadow's origin
  for (const ShadowSpan& s : spans) {
    at += s.destSkip;
    const int64_t row = at / kSpriteLineBytes;
    const int64_t column = at % kSpriteLineBytes;
    const int64_t x0 = f.offsetX / 2 + column, x1 = x0 + s.length - 1;
    const int64_t y = f.offsetY / 2 + row;
    if (s.length > 0 && (at < 0 || x0 < left || x1 > right || y < top || y > bottom)) {
      why = f.where + ": frame " + f.name + ": its shadow reaches past the half-box " + std::to_string(left) + " " +
            std::to_string(top) + " " + std::to_string(right) + " " + std::to_string(bottom) +
            ", where the restore would never clean it";
      return false;
    }
    at += s.length;
  }
  return true;
}

bool checkColours(const FrameSpec& f, const IndexedImage& image, const std::string& use,
                  const std::array<bool, 256>& allowed, std::string& why) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const uint8_t entry = pixelAt(image, x, y);
      if (entry == 0 || allowed[entry]) continue;
      why = f.where + ": frame " + f.name + ": the pixel at column " + std::to_string(x) + ", row " +
            std::to_string(y) + " is palette entry " + std::to_string(entry) + ", which " + use +
            " frames may not draw with";
      return false;
    }
  return true;
}

bool checkAnimations(const Catalogue& catalogue, std::string& why) {
  std::map<std::string, bool> frames;
  for (const FrameSpec& f : catalogue.frames) frames[f.name] = true;
  for (const AnimationSpec& a : catalogue.animations) {
    if (a.steps.empty()) {
      why = a.where + ": animation " + a.name + " has no steps";
      return false;
    }
    for (const StepSpec& s : a.steps) {
      std::string problem;
      if (!frames.count(s.frame))
        problem = "there is no frame " + s.frame;
      else if (s.shown < 1)
        problem = "a step is shown for at least 1 frame";
      else if (s.next < 0 || s.next >= static_cast<int32_t>(a.steps.size()))
        problem = "next step " + std::to_string(s.next) + " is not a step of " + a.name + " (0 to " +
                  std::to_string(a.steps.size() - 1) + ")";
      if (!problem.empty()) {
        why = s.where + ": " + problem;
        return false;
      }
    }
  }
  return true;
}

bool compileFrameSet(const std::string& setName, const std::string& cataloguePath, const PalettePlan* plan,
                     FrameSetSources& out, std::string& why) {
  if (!isIdentifier(setName)) {
    why = "\"" + setName + "\" is not a C++ identifier";
    return false;
  }
  std::vector<uint8_t> text;
  if (!readWholeFile(cataloguePath, text, why)) return false;
  Catalogue catalogue;
  if (!parseCatalogue(std::string(text.begin(), text.end()), cataloguePath, catalogue, why)) return false;
  if (!checkAnimations(catalogue, why)) return false;
  std::array<bool, 256> allowed{};
  if (!catalogue.colours.empty()) {
    if (!plan) {
      why = catalogue.coloursWhere + ": the colours are checked against the palette plan, which was not given";
      return false;
    }
    if (!allowedIndices(*plan, catalogue.colours, allowed, why)) {
      why = catalogue.coloursWhere + ": " + why;
      return false;
    }
  }
  out.inputs = {cataloguePath};
  std::vector<CompiledFrame> frames;
  for (const FrameSpec& f : catalogue.frames) {
    if (!checkFrame(f, why)) return false;
    const std::string imagePath = folderOf(cataloguePath) + f.image;
    IndexedImage image;
    if (!readIndexedPng(imagePath, image, why)) {
      why = f.where + ": " + why;
      return false;
    }
    if (!checkImage(f, image, why)) return false;
    if (!catalogue.colours.empty() && !checkColours(f, image, catalogue.colours, allowed, why)) return false;
    CompiledFrame c{&f, {}, {}, {}};
    compileStores(image, c.runs, c.pixels);
    if (!f.shadowless) c.spans = compileShadow(image);
    if (!checkShadowInsideHalfBox(f, c.spans, why)) return false;
    frames.push_back(std::move(c));
    out.inputs.push_back(imagePath);
  }
  const std::string name = baseName(cataloguePath);
  out.header = emitHeader(setName, name, catalogue);
  out.source = emitSource(setName, name, catalogue, frames);
  return true;
}
