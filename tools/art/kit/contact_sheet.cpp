/*
 * Draws a program's frame sets and its palette as two pictures and saves them. replayedFrame
 * replays a frame's compiled sprite into a scratch buffer and crops out its pixels. framePicture
 * scales those pixels onto a checker background and can outline the box, the hit rectangles and
 * the origin. drawContactSheet places frames and animation steps in rows with Flow, and keeps
 * every picture and label until the sheet's height is known. drawPaletteSwatch draws the 256
 * entries, each with a mark from the plan's ranges. contactSheetMain checks the arguments, loads
 * the plan and the palette, and writes both files.
 */
#include "tools/art/kit/contact_sheet.h"

#include <algorithm>
#include <cstdio>

#include "tools/files/output_file.h"

std::vector<uint8_t> replayedFrame(const Frame& frame) {
  // The buffer has one spare line above and one below the image, and it starts zeroed, so any byte
  // the sprite never stores reads back as 0. A 10×4 frame uses 6 lines.
  const int32_t lines = frame.height + 2;
  std::vector<uint8_t> buffer(static_cast<size_t>(lines) * kSpriteLineBytes, 0);
  // Replay starts one line down and 8 bytes in, plus kSpriteBias; the copy below reads row y+1 and
  // column 8 to match that start point.
  replaySprite(*frame.sprite, {buffer.data(), lines}, kSpriteLineBytes + 8 + kSpriteBias);
  std::vector<uint8_t> image(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      image[static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)] =
          buffer[static_cast<size_t>(y + 1) * kSpriteLineBytes + 8 + static_cast<size_t>(x)];
  return image;
}

namespace {

constexpr int kScale = 2;  // sheet pixels per frame pixel
constexpr int kSheetWidth = 1500;
constexpr int kMargin = 12;
constexpr uint32_t kPaper = 0x202428;
constexpr uint32_t kInk = 0xE8E8E0;
constexpr uint32_t kDim = 0x9098A0;
constexpr uint32_t kCheckA = 0x5A5F66, kCheckB = 0x4C5157;
constexpr uint32_t kBoxColour = 0xFFFFFF;
constexpr uint32_t kHitColours[3] = {0xFF4040, 0x40FF60, 0xFFE040};
constexpr uint32_t kOriginColour = 0x40E0FF;

Picture framePicture(const Frame& frame, const std::array<Rgb6, 256>& colours, bool annotated) {
  const int w = frame.width * kScale, h = frame.height * kScale;
  // The annotated copy gets a 2-pixel paper border on every side, so it is 4 pixels wider and
  // taller than the plain one.
  const int pad = annotated ? 2 : 0;
  Picture p(w + 2 * pad, h + 2 * pad, kPaper);
  // The background is a checker of 8×8 sheet-pixel squares chosen by ((x/8 + y/8) & 1). Sheet
  // pixel (9,3) gives 1+0 = 1, so it takes kCheckA. Only non-zero entries are painted over it, so
  // transparent pixels show the checker.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.set(x + pad, y + pad, ((x / 8 + y / 8) & 1) ? kCheckA : kCheckB);
  const std::vector<uint8_t> image = replayedFrame(frame);
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const uint8_t v = image[static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)];
      if (v) p.fill(pad + x * kScale, pad + y * kScale, kScale, kScale, rgbOf(colours[v]));
    }
  if (!annotated) return p;
  // Rectangles are relative to the object's position; the image starts at the drawing offset.
  auto rect = [&](int32_t l, int32_t t, int32_t r, int32_t b, uint32_t colour, int inset) {
    // Rectangles are scaled by kScale, and the +1 makes the outline cover the right and bottom
    // edge pixels. With l=-8, r=8 and drawOffsetX=-8, the outline starts at x = pad and is 33
    // pixels wide.
    p.frame(pad + (l - frame.drawOffsetX) * kScale + inset, pad + (t - frame.drawOffsetY) * kScale + inset,
            (r - l) * kScale - 2 * inset + 1, (b - t) * kScale - 2 * inset + 1, colour);
  };
  rect(frame.box[0], frame.box[1], frame.box[2], frame.box[3], kBoxColour, 0);
  // The box is drawn first, then hit rectangles 2, 1 and 0, so rectangle 0 lies on top. It is
  // inset one pixel, so both outlines show where it meets another rectangle.
  for (int k = 2; k >= 0; --k)
    rect(frame.hitLeft[k], frame.hitTop[k], frame.hitRight[k], frame.hitBottom[k], kHitColours[k], k == 0 ? 1 : 0);
  // The object's position (0,0) lies at minus the drawing offset in the image; a 7-pixel cross is
  // drawn there, 3 pixels each side.
  const int ox = pad - frame.drawOffsetX * kScale, oy = pad - frame.drawOffsetY * kScale;
  for (int d = -3; d <= 3; ++d) {
    p.set(ox + d, oy, kOriginColour);
    p.set(ox, oy + d, kOriginColour);
  }
  return p;
}

// Places pictures left to right, starting a new row when the sheet is full.
class Flow {
 public:
  explicit Flow(int top) : y_(top) {}
  // The place for a cell of this size.
  std::pair<int, int> place(int w, int h) {
    // A cell wraps when it would cross the right margin, unless the row is still empty. That way a
    // cell wider than the sheet still gets placed, on a row of its own.
    if (x_ + w > kSheetWidth - kMargin && x_ > kMargin) newRow();
    const std::pair<int, int> at{x_, y_};
    // Cells sit 14 pixels apart across a row.
    x_ += w + 14;
    rowHeight_ = std::max(rowHeight_, h);
    return at;
  }
  void newRow() {
    // The cursor moves down only when the current row holds something, so repeated newRow calls
    // add no empty rows. Rows sit 12 pixels apart.
    if (rowHeight_ > 0) y_ += rowHeight_ + 12;
    x_ = kMargin;
    rowHeight_ = 0;
  }
  // This is the lowest pixel used so far, including the row still open.
  int bottom() const { return y_ + rowHeight_; }

 private:
  int x_ = kMargin, y_, rowHeight_ = 0;
};

struct Placed {
  Picture picture;
  int x, y;
};

}  // namespace

// Pictures and labels are only collected here, because the sheet's height is known only once the
// flow has finished. Labels are drawn after the pictures so text lies on top.
Picture drawContactSheet(const std::string& program, const std::vector<const FrameSet*>& sets,
                         const std::array<Rgb6, 256>& colours) {
  std::vector<Placed> placed;
  std::vector<std::pair<std::pair<int, int>, std::pair<std::string, uint32_t>>> labels;
  auto label = [&](int x, int y, const std::string& s, uint32_t colour) { labels.push_back({{x, y}, {s, colour}}); };

  label(kMargin, kMargin, program + " - every frame it links, drawn through its compiled stores (x2)", kInk);
  label(kMargin, kMargin + 12,
        "under each: name, size; right: box (white), hit rectangles 0 1 2 (red green yellow), position (cyan)", kDim);
  Flow flow(kMargin + 32);
  for (const FrameSet* set : sets) {
    flow.newRow();
    {
      // A full-width place with height 10, fenced by newRow on both sides, gives the set's heading
      // a row of its own.
      const auto at = flow.place(kSheetWidth - 2 * kMargin, 10);
      label(at.first, at.second,
            std::string("set ") + set->name + "   colours: " + (set->colours[0] ? set->colours : "(none)") + "   " +
                std::to_string(set->frameCount) + " frames, " + std::to_string(set->animationCount) + " animations",
            kInk);
      flow.newRow();
    }
    for (int32_t i = 0; i < set->frameCount; ++i) {
      const Frame& f = *set->frames[i].frame;
      Picture plain = framePicture(f, colours, false);
      Picture annotated = framePicture(f, colours, true);
      const std::string name = set->frames[i].name;
      const std::string size = std::to_string(f.width) + "x" + std::to_string(f.height);
      // A cell holds the plain and annotated pictures 6 pixels apart, or is as wide as the name if
      // that is wider. A 16×16 frame gives pictures of 32×32 and 36×36, so the cell is max(74,
      // name width) wide.
      const int w = std::max(plain.width + annotated.width + 6, textWidth(name));
      const int h = std::max(plain.height, annotated.height) + 2 * (kTextHeight + 3) + 2;
      const auto at = flow.place(w, h);
      // The plain picture is moved down 2 pixels so its image lines up with the annotated copy,
      // which has a 2-pixel border.
      placed.push_back({plain, at.first, at.second + 2});
      placed.push_back({annotated, at.first + plain.width + 6, at.second});
      // Text starts 4 pixels below the taller picture; the cell height already leaves room for two
      // lines of text.
      const int textY = at.second + std::max(plain.height, annotated.height) + 4;
      label(at.first, textY, name, kInk);
      label(at.first, textY + kTextHeight + 3, size, kDim);
    }
    for (int32_t a = 0; a < set->animationCount; ++a) {
      const NamedAnimation& anim = set->animations[a];
      flow.newRow();
      const auto head = flow.place(kSheetWidth - 2 * kMargin, 10);
      label(head.first, head.second,
            std::string("animation ") + anim.name + ": " + std::to_string(anim.stepCount) +
                " steps in order - under each: step, frames shown, next step, move",
            kDim);
      flow.newRow();
      for (int32_t s = 0; s < anim.stepCount; ++s) {
        const AnimStep& step = anim.steps[s];
        Picture p = framePicture(*step.frame, colours, false);
        // The caption reads step number, frames shown (ticks + 1) and next step. Step 3 with ticks
        // 2 and next 0 reads "3: 3 >0".
        std::string caption =
            std::to_string(s) + ": " + std::to_string(step.ticks + 1) + " >" + std::to_string(step.next);
        // The move is left empty when dx and dy are both zero, and then no second label is drawn.
        // The cell still keeps room for it.
        std::string move = step.dx || step.dy ? std::to_string(step.dx) + "," + std::to_string(step.dy) : "";
        const int w = std::max({p.width, textWidth(caption), textWidth(move)});
        const auto at = flow.place(w, p.height + 2 * (kTextHeight + 3) + 2);
        placed.push_back({p, at.first, at.second});
        label(at.first, at.second + p.height + 4, caption, kInk);
        if (!move.empty()) label(at.first, at.second + p.height + 4 + kTextHeight + 3, move, kDim);
      }
    }
    flow.newRow();
  }
  // The sheet is as tall as the flow reached, plus a bottom margin.
  Picture sheet(kSheetWidth, flow.bottom() + kMargin, kPaper);
  for (const Placed& p : placed) sheet.paste(p.picture, p.x, p.y);
  for (const auto& l : labels) sheet.text(l.first.first, l.first.second, l.second.first, l.second.second);
  return sheet;
}

Picture drawPaletteSwatch(const std::string& program, const PalettePlan& plan, const std::string& palette,
                          const std::array<Rgb6, 256>& colours) {
  constexpr int kCellW = 44, kCellH = 30, kTop = 34;
  const PlanPalette* pal = plan.palette(palette);
  // Which range holds each entry, for the marks under the cells and the legend.
  std::array<const PlanRange*, 256> owner{};
  std::array<const PlanBlock*, 256> block{};
  std::vector<std::pair<const PlanBlock*, const PlanRange*>> ranges;
  if (pal)
    for (const std::string& name : pal->blocks) {
      const PlanBlock* b = plan.block(name);
      for (const PlanRange& r : b->ranges) {
        ranges.push_back({b, &r});
        for (int i : r.indices) {
          owner[static_cast<size_t>(i)] = &r;
          block[static_cast<size_t>(i)] = b;
        }
      }
    }
  // Cycles are marked yellow and shades brown; other ranges are coloured by their block's role.
  // Unowned entries get the paper colour, so their mark cannot be seen.
  auto markOf = [&](size_t i) -> uint32_t {
    if (!owner[i]) return kPaper;
    if (owner[i]->kind == RangeKind::cycle) return 0xF0D020;
    if (owner[i]->kind == RangeKind::shade) return 0x806040;
    return block[i]->role == BlockRole::sprites ? 0xF0F0F0 : block[i]->role == BlockRole::ground ? 0x40B060 : 0xC060F0;
  };
  // The legend starts 16 pixels below the 16 rows of cells.
  const int legendTop = kTop + 16 * kCellH + 16;
  // The legend has two columns, so it needs ranges rounded up over two rows: 5 ranges take 3 rows.
  // The height adds 4 more rows for the fixed key line and the margin.
  const int legendRows = static_cast<int>(ranges.size() + 1) / 2;
  Picture p(16 * kCellW + 2 * kMargin, legendTop + (legendRows + 4) * 11 + kMargin, kPaper);
  p.text(kMargin, kMargin, program + " palette " + palette + ": entry numbers, and under each a mark of its use", kInk);
  for (size_t i = 0; i < 256; ++i) {
    // Entry i sits at column i % 16 and row i / 16, so entry 37 is at column 5, row 2.
    const int x = kMargin + static_cast<int>(i % 16) * kCellW, y = kTop + static_cast<int>(i / 16) * kCellH;
    p.fill(x, y, kCellW - 2, kCellH - 6, rgbOf(colours[i]));
    p.fill(x, y + kCellH - 5, kCellW - 2, 3, markOf(i));
    // Numbers are black on entries whose greyOf is above 30 and white on darker ones.
    const uint32_t ink = greyOf(colours[i]) > 30 ? 0x000000 : 0xFFFFFF;
    p.text(x + 2, y + 2, std::to_string(i), ink);
  }
  int y = legendTop;
  p.fill(kMargin, y, 10, 7, 0xF0F0F0);
  p.text(kMargin + 14, y, "sprite ramp", kInk);
  p.fill(kMargin + 110, y, 10, 7, 0x40B060);
  p.text(kMargin + 124, y, "ground ramp", kInk);
  p.fill(kMargin + 220, y, 10, 7, 0xF0D020);
  p.text(kMargin + 234, y, "colour cycle (rotated every frame)", kInk);
  p.text(kMargin + 460, y, "unmarked: not used", kDim);
  y += 18;
  for (size_t k = 0; k < ranges.size(); ++k) {
    const PlanRange& r = *ranges[k].second;
    const std::string kind = r.kind == RangeKind::cycle ? "cycle" : r.kind == RangeKind::shade ? "shade" : "ramp";
    // Each range is labelled by its lowest and highest index, as one number when they are equal.
    const int first = *std::min_element(r.indices.begin(), r.indices.end());
    const int last = *std::max_element(r.indices.begin(), r.indices.end());
    const std::string text =
        (first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last)) + " " + r.name +
        " (" + ranges[k].first->name + " " + kind + ")";
    // Even k goes in the left column and odd k in the right, eight cells across, on row k/2.
    const int x = kMargin + static_cast<int>(k % 2) * (8 * kCellW);
    p.text(x, y + static_cast<int>(k / 2) * 11, text, kInk);
  }
  return p;
}

// Returns 2 for wrong arguments, 1 when a load or a save fails (printing why), and 0 otherwise.
int contactSheetMain(const char* program, const std::vector<const FrameSet*>& sets, int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <palette plan> <palette name> <palette file> <output folder>\n", argv[0]);
    return 2;
  }
  PalettePlan plan;
  std::string why;
  std::vector<uint8_t> bytes;
  // The palette file is read only if the plan loaded. It must hold exactly 256 × 3 = 768 bytes.
  bool ok = loadPalettePlan(argv[1], plan, why) && readWholeFile(argv[3], bytes, why);
  if (ok && bytes.size() != 768) {
    why = std::string(argv[3]) + " is not a palette of 768 bytes";
    ok = false;
  }
  if (ok) {
    std::array<Rgb6, 256> colours;
    // The DAC keeps six bits of each component, and so does the sheet.
    for (size_t i = 0; i < 256; ++i)
      colours[i] = {static_cast<uint8_t>(bytes[3 * i] & 63), static_cast<uint8_t>(bytes[3 * i + 1] & 63),
                    static_cast<uint8_t>(bytes[3 * i + 2] & 63)};
    const std::string folder = argv[4];
    // The palette swatch is saved only after the frames sheet saved; `why` holds the first
    // failure.
    ok = drawContactSheet(program, sets, colours).save(folder + "/" + program + "-frames.png", why) &&
         drawPaletteSwatch(program, plan, argv[2], colours).save(folder + "/" + program + "-palette.png", why);
  }
  if (!ok) {
    std::fprintf(stderr, "contact sheet of %s: %s\n", program, why.c_str());
    return 1;
  }
  return 0;
}
