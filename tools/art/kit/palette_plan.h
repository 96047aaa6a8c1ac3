// The palette plan: which palette entries belong to the sprites, to each program's ground, to
// colour cycling and to the title graphics, and the colours they hold. One text file,
// data/palette.plan, read by the palette builder, the sprite compiler and the art kit, so the
// shared sprite colours cannot drift between the programs' palettes.
//
//   # comment
//   block <name> sprites|ground|title
//   ramp <name> <first> <count> [step <k>] : <r g b> [/ <r g b>]...
//   cycle <name> <first> <count> : <r g b> [/ <r g b>]...
//   shade <name> <first> <count> [step <k>] : <r g b> [/ <r g b>]...
//   palette <file> <block>... [shadows]
//   use <name> <block>...
//
// Ramps, cycles and shades belong to the block above them. A ramp runs from dark to light over
// entries first, first + k, first + 2k ... (k is 1 unless given, and may be negative); its
// colours are spread evenly between the keys given (6-bit components). A cycle is a range the
// program rotates; no sprite may use it. A shade is a ground colour that only a shadow reaches
// (no tile may use it). A palette is the blocks it is made of, nothing overlapping; entries no
// block names are black. "shadows" marks a palette whose programs darken the ground by showing
// the entry two further on. A use names the entries a frame set may draw with: the ramps of the
// blocks listed.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Rgb6 {
  uint8_t r = 0, g = 0, b = 0;
};

enum class BlockRole { sprites, ground, title };
enum class RangeKind { ramp, cycle, shade };

struct PlanRange {
  std::string name;
  RangeKind kind = RangeKind::ramp;
  std::vector<int> indices;   // dark to light
  std::vector<Rgb6> colours;  // one per index
  std::string where;
};

struct PlanBlock {
  std::string name;
  BlockRole role = BlockRole::sprites;
  std::vector<PlanRange> ranges;
  std::string where;
};

struct PlanPalette {
  std::string file;
  std::vector<std::string> blocks;
  bool shadows = false;
  std::string where;
};

struct PlanUse {
  std::string name;
  std::vector<std::string> blocks;
  std::string where;
};

struct PalettePlan {
  std::vector<PlanBlock> blocks;
  std::vector<PlanPalette> palettes;
  std::vector<PlanUse> uses;

  const PlanBlock* block(const std::string& name) const;
  const PlanPalette* palette(const std::string& file) const;
  const PlanUse* use(const std::string& name) const;
  // The ramp, cycle or shade of that name in any block; null when there is none.
  const PlanRange* range(const std::string& name) const;
};

// The title shows entries below this greyed and keeps this one and those above for its own
// graphics.
constexpr size_t kTitleFirstEntry = 224;

// The grey a colour turns into while nobody plays: (30 R + 59 G + 11 B) / 100, truncated.
int greyOf(const Rgb6& c);

// Reads the plan. False, naming the file and line, for a line that does not follow the forms
// above, an index outside 0-255, a component above 63, a name given twice, a palette or use that
// names no block.
bool parsePalettePlan(const std::string& text, const std::string& fileName, PalettePlan& plan, std::string& why);

// The rules every plan keeps, for every palette it names:
// - blocks of one palette do not overlap; sprite blocks lie in 1-223 (apart from entry 0, which
//   is black), so the title can grey them with the rest of 0-223, and title blocks in 224-255;
// - every ramp's greys rise strictly from dark to light, so it stays a ramp in grey;
// - ground components lie within 2-61, so the bomb's brighter and darker copies keep them
//   apart, and entries 0 and 255 are never ground (the tints leave them out);
// - in a palette with shadows, the entry two after every ground colour a tile may use is a
//   ground colour of the same palette and greys darker.
bool checkPalettePlan(const PalettePlan& plan, std::string& why);

// The 256 colours of a palette the plan names; false when it names none.
bool buildPalette(const PalettePlan& plan, const std::string& file, std::array<Rgb6, 256>& colours, std::string& why);

// The entries a frame set of that use may draw with: the ramps of its blocks, never entry 0.
bool allowedIndices(const PalettePlan& plan, const std::string& use, std::array<bool, 256>& allowed, std::string& why);

// The entries tiles of a palette's ground may use: its ground blocks' ramps and cycles.
bool groundIndices(const PalettePlan& plan, const std::string& palette, std::array<bool, 256>& allowed,
                   std::string& why);

// Reads and checks the plan file.
bool loadPalettePlan(const std::string& path, PalettePlan& plan, std::string& why);
