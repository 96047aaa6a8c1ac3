/*
 * Turns the plan text into blocks (with their ramps, cycles and shades), palettes and uses, checks
 * the rules the header lists, and answers the tools' questions: a palette's 256 colours, and the
 * entries a frame set or a ground may use. Parsing records each line's file and number in `where`,
 * so later checks can point back at that line. Ranges attach to the last block read, and palettes
 * and uses may name only blocks above them, so every block name that later lookups dereference is
 * known to exist. loadPalettePlan reads, parses and checks, in that order.
 */
#include "tools/art/kit/palette_plan.h"

#include <cmath>
#include <set>
#include <sstream>

#include "tools/files/output_file.h"
#include "tools/files/text_words.h"

namespace {

// The message for any malformed ramp, cycle or shade line; more specific problems carry their own
// text.
constexpr const char kRangeForm[] =
    "expected: <ramp|cycle|shade> <name> <first> <count> [step <k>] : <r g b> [/ <r g b>]...";

// Key colours "r g b / r g b ...", each component 0-63.
bool parseKeys(TextWords& w, std::vector<Rgb6>& keys, std::string& problem) {
  // Needs ':' and then one or more triples separated by '/', with nothing after the last: ': 0 0 8
  // / 40 40 63' gives two keys. Components are read as 32-bit numbers, so out-of-range values are
  // caught before the narrowing to uint8_t.
  if (!w.take(":")) {
    problem = kRangeForm;
    return false;
  }
  do {
    int32_t c[3];
    for (int32_t& v : c) {
      if (!w.number(v)) {
        problem = kRangeForm;
        return false;
      }
      if (v < 0 || v > 63) {
        problem = "colour components are 6-bit, 0 to 63";
        return false;
      }
    }
    keys.push_back({static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2])});
  } while (w.take("/"));
  if (!w.done()) {
    problem = kRangeForm;
    return false;
  }
  return true;
}

// The ramp's colours spread evenly between its keys.
std::vector<Rgb6> spread(const std::vector<Rgb6>& keys, size_t count) {
  // Entry i sits at position i × (keys − 1) / (count − 1) along the keys and mixes the two keys
  // around it by the fraction t. k is held to keys − 2, so the last entry mixes the last two keys
  // with t = 1 rather than reading past the end. With keys r = 0 and 63 over 5 entries, the
  // positions 0, 0.25, 0.5, 0.75 and 1 give r = 0, 16, 32, 47, 63 (lround takes 31.5 to 32). One
  // key or one entry repeats the first key.
  std::vector<Rgb6> out;
  for (size_t i = 0; i < count; ++i) {
    if (keys.size() == 1 || count == 1) {
      out.push_back(keys.front());
      continue;
    }
    const double at = static_cast<double>(i) * static_cast<double>(keys.size() - 1) / static_cast<double>(count - 1);
    const size_t k = std::min(static_cast<size_t>(at), keys.size() - 2);
    const double t = at - static_cast<double>(k);
    auto mix = [&](uint8_t a, uint8_t b) {
      return static_cast<uint8_t>(std::lround(a + (static_cast<double>(b) - a) * t));
    };
    out.push_back({mix(keys[k].r, keys[k + 1].r), mix(keys[k].g, keys[k + 1].g), mix(keys[k].b, keys[k + 1].b)});
  }
  return out;
}

// Reads '<name> <first> <count> [step <k>] : keys' after the keyword; step defaults to 1, and a
// cycle must keep it. Entries run first, first + k, and so on: first 40, count 4, step −2 gives
// 40, 38, 36, 34. count must be at least the number of keys, so spread never has more keys than
// entries.
bool parseRange(TextWords& w, RangeKind kind, PlanRange& range, std::string& problem) {
  range.kind = kind;
  int32_t first = 0, count = 0, step = 1;
  if (!w.next(range.name) || !w.number(first) || !w.number(count)) {
    problem = kRangeForm;
    return false;
  }
  if (w.take("step") && (!w.number(step) || step == 0)) {
    problem = "step is a number other than 0";
    return false;
  }
  if (kind == RangeKind::cycle && step != 1) {
    problem = "a cycle is a run of neighbouring entries";
    return false;
  }
  std::vector<Rgb6> keys;
  if (!parseKeys(w, keys, problem)) return false;
  if (count < 1 || static_cast<size_t>(count) < keys.size()) {
    problem = "a range holds at least one entry and at least as many entries as key colours";
    return false;
  }
  for (int32_t i = 0; i < count; ++i) {
    // Computed in 64 bits so that a large count times step cannot overflow before the 0-255 check.
    const int64_t index = first + static_cast<int64_t>(i) * step;
    if (index < 0 || index > 255) {
      problem = "entry " + std::to_string(index) + " is outside 0-255";
      return false;
    }
    range.indices.push_back(static_cast<int>(index));
  }
  range.colours = spread(keys, static_cast<size_t>(count));
  return true;
}

// Only blocks already pushed count, which is why a palette or use may name only blocks above it.
bool isKnownBlock(const PalettePlan& plan, const std::string& name) { return plan.block(name) != nullptr; }

// Every entry of a palette with the block and range that hold it.
struct Owner {
  const PlanBlock* block = nullptr;
  const PlanRange* range = nullptr;
};

// Claims each entry for the range that names it, across all of the palette's blocks. A second
// claim, whether from another block or from another range of the same block, fails and names both
// ranges' lines. Entries that no range names keep null owners.
bool ownersOf(const PalettePlan& plan, const PlanPalette& palette, std::array<Owner, 256>& owners, std::string& why) {
  owners.fill({});
  for (const std::string& name : palette.blocks) {
    const PlanBlock& block = *plan.block(name);
    for (const PlanRange& range : block.ranges)
      for (int index : range.indices) {
        Owner& o = owners[static_cast<size_t>(index)];
        if (o.range) {
          why = palette.where + ": in " + palette.file + ", entry " + std::to_string(index) + " is both " +
                o.range->name + " (" + o.range->where + ") and " + range.name + " (" + range.where + ")";
          return false;
        }
        o = {&block, &range};
      }
  }
  return true;
}

}  // namespace

// Each lookup is a linear search that returns the first match; parsing rejects duplicate names, so
// the match is unique.
const PlanBlock* PalettePlan::block(const std::string& name) const {
  for (const PlanBlock& b : blocks)
    if (b.name == name) return &b;
  return nullptr;
}

const PlanPalette* PalettePlan::palette(const std::string& file) const {
  for (const PlanPalette& p : palettes)
    if (p.file == file) return &p;
  return nullptr;
}

const PlanUse* PalettePlan::use(const std::string& name) const {
  for (const PlanUse& u : uses)
    if (u.name == name) return &u;
  return nullptr;
}

const PlanRange* PalettePlan::range(const std::string& name) const {
  for (const PlanBlock& b : blocks)
    for (const PlanRange& r : b.ranges)
      if (r.name == name) return &r;
  return nullptr;
}

// Integer weighting: (10, 20, 30) gives (300 + 1180 + 330) / 100 = 18, and (63, 63, 63) gives 63.
int greyOf(const Rgb6& c) { return (30 * c.r + 59 * c.g + 11 * c.b) / 100; }

bool parsePalettePlan(const std::string& text, const std::string& fileName, PalettePlan& plan, std::string& why) {
  std::set<std::string> names;
  // The callback gets each line's number and words and returns the line's problem, or an empty
  // string to accept the line; a fault carries the line number and that problem.
  const LineFault fault = readTextLines(text, [&](int32_t number, TextWords& w) -> std::string {
    const std::string where = fileName + ":" + std::to_string(number);
    // Keys are '<kind> <name>', so a block and a palette may share a name. Ramps, cycles and
    // shades all use the kind 'range', so their names are unique across all blocks, which
    // PalettePlan::range relies on.
    auto named = [&](const std::string& kind, const std::string& name) {
      return names.insert(kind + " " + name).second;
    };
    std::string keyword;
    w.next(keyword);
    if (keyword == "block") {
      PlanBlock block;
      block.where = where;
      std::string role;
      if (!w.next(block.name) || !w.next(role) || !w.done()) return "expected: block <name> sprites|ground|title";
      if (role == "sprites")
        block.role = BlockRole::sprites;
      else if (role == "ground")
        block.role = BlockRole::ground;
      else if (role == "title")
        block.role = BlockRole::title;
      else
        return "a block's role is sprites, ground or title";
      if (!named("block", block.name)) return "block " + block.name + " is named twice";
      plan.blocks.push_back(block);
    } else if (keyword == "ramp" || keyword == "cycle" || keyword == "shade") {
      const RangeKind kind = keyword == "ramp"    ? RangeKind::ramp
                             : keyword == "cycle" ? RangeKind::cycle
                                                  : RangeKind::shade;
      // A range joins the most recent block, so a range line before any block line has nowhere to
      // go.
      if (plan.blocks.empty()) return "a ramp, cycle or shade belongs under a block line";
      PlanRange range;
      range.where = where;
      std::string problem;
      if (!parseRange(w, kind, range, problem)) return problem;
      if (!named("range", range.name)) return range.name + " is named twice";
      plan.blocks.back().ranges.push_back(range);
    } else if (keyword == "palette") {
      PlanPalette palette;
      palette.where = where;
      if (!w.next(palette.file)) return "expected: palette <file> <block>... [shadows]";
      for (std::string word; w.next(word);) {
        if (word == "shadows") {
          palette.shadows = true;
        } else if (!isKnownBlock(plan, word)) {
          return "there is no block " + word + " above this line";
        } else {
          palette.blocks.push_back(word);
        }
      }
      if (palette.blocks.empty()) return "a palette is made of at least one block";
      if (!named("palette", palette.file)) return "palette " + palette.file + " is named twice";
      plan.palettes.push_back(palette);
    } else if (keyword == "use") {
      PlanUse use;
      use.where = where;
      if (!w.next(use.name)) return "expected: use <name> <block>...";
      for (std::string word; w.next(word);) {
        if (!isKnownBlock(plan, word)) return "there is no block " + word + " above this line";
        use.blocks.push_back(word);
      }
      if (use.blocks.empty()) return "a use names at least one block";
      if (!named("use", use.name)) return "use " + use.name + " is named twice";
      plan.uses.push_back(use);
    } else {
      return "expected a block, ramp, cycle, shade, palette or use line";
    }
    return {};
  });
  if (fault) why = fileName + ":" + std::to_string(fault.number) + ": " + fault.why;
  return !fault;
}

bool checkPalettePlan(const PalettePlan& plan, std::string& why) {
  for (const PlanBlock& block : plan.blocks)
    for (const PlanRange& range : block.ranges) {
      auto fail = [&](const std::string& problem) {
        why = range.where + ": " + range.name + ": " + problem;
        return false;
      };
      for (size_t i = 0; i < range.indices.size(); ++i) {
        const int index = range.indices[i];
        const Rgb6& c = range.colours[i];
        if (block.role == BlockRole::sprites && index >= static_cast<int>(kTitleFirstEntry))
          return fail("sprite entry " + std::to_string(index) + " lies above 223, outside what the title greys");
        if (block.role == BlockRole::title && index < static_cast<int>(kTitleFirstEntry))
          return fail("title entry " + std::to_string(index) + " lies below 224, where the title greys the colours");
        if (block.role == BlockRole::sprites && index == 0 && (c.r || c.g || c.b)) return fail("entry 0 is black");
        if (block.role == BlockRole::ground) {
          if (index == 0 || index == 255) return fail("entries 0 and 255 are never ground: the tints leave them out");
          for (uint8_t v : {c.r, c.g, c.b})
            if (v < 2 || v > 61)
              return fail("ground entry " + std::to_string(index) +
                          " has a component outside 2-61, where the bomb's flashes would clip it");
        }
        // Compares with the previous entry in range order, dark to light, whatever the step's
        // sign; equal greys also fail, as with 18 followed by 18.
        if (range.kind == RangeKind::ramp && i > 0 && greyOf(c) <= greyOf(range.colours[i - 1]))
          return fail("entries " + std::to_string(range.indices[i - 1]) + " and " + std::to_string(index) +
                      " do not grow lighter in grey (" + std::to_string(greyOf(range.colours[i - 1])) + ", " +
                      std::to_string(greyOf(c)) + ")");
      }
    }
  // Overlap is checked per palette because blocks may share entries when no palette holds both of
  // them.
  for (const PlanPalette& palette : plan.palettes) {
    std::array<Owner, 256> owners;
    if (!ownersOf(plan, palette, owners, why)) return false;
    if (!palette.shadows) continue;
    for (int n = 0; n < 256; ++n) {
      const Owner& o = owners[static_cast<size_t>(n)];
      // Only ground entries that tiles may use need a shadow. Shade entries are skipped as
      // sources, though one may be the darker entry. For example, ground entry 100 with grey 30
      // needs entry 102 to be ground in this palette with a grey below 30; entry 254 has no n + 2
      // and fails.
      if (!o.block || o.block->role != BlockRole::ground || o.range->kind == RangeKind::shade) continue;
      const Owner* darker = n + 2 < 256 ? &owners[static_cast<size_t>(n + 2)] : nullptr;
      // Finds the colour that the owner's range gives this index; the index is always in that
      // range, because the owner came from it.
      auto colourOf = [](const Owner& owner, int index) {
        for (size_t i = 0; i < owner.range->indices.size(); ++i)
          if (owner.range->indices[i] == index) return owner.range->colours[i];
        return Rgb6{};
      };
      if (!darker || !darker->block || darker->block->role != BlockRole::ground ||
          greyOf(colourOf(*darker, n + 2)) >= greyOf(colourOf(o, n))) {
        why = o.range->where + ": " + o.range->name + ": in " + palette.file +
              ", which shows shadows, the entry after " + "ground entry " + std::to_string(n) +
              " plus 2 is not a darker ground colour";
        return false;
      }
    }
  }
  return true;
}

bool buildPalette(const PalettePlan& plan, const std::string& file, std::array<Rgb6, 256>& colours, std::string& why) {
  const PlanPalette* palette = plan.palette(file);
  if (!palette) {
    why = "the plan names no palette " + file;
    return false;
  }
  std::array<Owner, 256> owners;
  // ownersOf runs first so that overlapping blocks fail here instead of the later one overwriting;
  // entries that no block names stay (0, 0, 0).
  if (!ownersOf(plan, *palette, owners, why)) return false;
  colours.fill({});
  for (const std::string& name : palette->blocks)
    for (const PlanRange& range : plan.block(name)->ranges)
      for (size_t i = 0; i < range.indices.size(); ++i)
        colours[static_cast<size_t>(range.indices[i])] = range.colours[i];
  return true;
}

bool allowedIndices(const PalettePlan& plan, const std::string& use, std::array<bool, 256>& allowed, std::string& why) {
  const PlanUse* u = plan.use(use);
  if (!u) {
    why = "the plan names no use " + use;
    return false;
  }
  allowed.fill(false);
  for (const std::string& name : u->blocks)
    for (const PlanRange& range : plan.block(name)->ranges)
      if (range.kind == RangeKind::ramp)
        for (int index : range.indices) allowed[static_cast<size_t>(index)] = index != 0;
  return true;
}

bool groundIndices(const PalettePlan& plan, const std::string& palette, std::array<bool, 256>& allowed,
                   std::string& why) {
  const PlanPalette* p = plan.palette(palette);
  if (!p) {
    why = "the plan names no palette " + palette;
    return false;
  }
  allowed.fill(false);
  for (const std::string& name : p->blocks) {
    const PlanBlock& block = *plan.block(name);
    if (block.role != BlockRole::ground) continue;
    // Ramps and cycles of the palette's ground blocks count; shades and entries of every other
    // role stay false.
    for (const PlanRange& range : block.ranges)
      if (range.kind != RangeKind::shade)
        for (int index : range.indices) allowed[static_cast<size_t>(index)] = true;
  }
  return true;
}

bool loadPalettePlan(const std::string& path, PalettePlan& plan, std::string& why) {
  std::vector<uint8_t> text;
  if (!readWholeFile(path, text, why)) return false;
  // && keeps checkPalettePlan from running on a plan that failed to parse; such a plan may still
  // hold the lines read before the failure.
  return parsePalettePlan(std::string(text.begin(), text.end()), path, plan, why) && checkPalettePlan(plan, why);
}
