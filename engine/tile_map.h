// The stage's tile map and its scroller: a map of 16 × 16 tiles that scrolls down the screen one
// line of pixels at a time, written into the two rings of the back buffer (engine/back_buffer.h).
//
// The line at ring position p shows tile line p mod 16 (the ring's 208 lines are 13 tile
// heights, so this holds across the wrap). The map starts at its bottom row, height − 1, and
// climbs; after row 1 it continues with row height − 1, so row 0 is never shown.
//
// A two-layer playfield adds an upper map, the nearer of two parallax planes: drawn over
// everything at the moment the frame goes to the screen (engine/compose_frame.h), colour 0
// transparent. It has its own ring of 2 × 208 lines of 320 bytes and scrolls two lines for the
// ground's one; its row climbs from height − 2 to 0 and then stays at 0, so row 0 repeats for
// the rest of the stage. Both maps have one size and share the tile entry.
//
// ".map" entries: width and height as little-endian int32 (in tiles), then width × height int32
// tile numbers, row 0 first. ".til" entries: 256-byte tiles, 16 rows of 16 palette indexes.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/tile_map_check.h"

// Tile columns drawn: 320 pixels; a wider map's further columns are never shown.
constexpr int32_t kMapColumnsShown = 20;

// Map rows of tile numbers and the tiles they name, as a scroller draws them.
struct TileLayer {
  const int32_t* cells;  // width × height tile numbers, row 0 first
  int32_t width;
  const uint8_t* tiles;  // tile n at n × 256
};

// A ring of 416 line positions (two copies of 208): position p's playfield column 0 lies at
// first + p × lineBytes.
struct Ring {
  uint8_t* first;
  int32_t lineBytes;
};
Ring viewRingLines();
Ring groundRingLines();

// Tile line `tileLine` of map row `row` into ring position `position` (0-207) of `ring` and
// into its twin at position + 208. The one way any map line enters any ring.
void writeTileLine(const TileLayer& layer, int32_t row, int32_t tileLine, const Ring& ring, int32_t position);

// A map entry as read and checked: at least 20 wide and 2 high, every tile number one of the
// tile entry's tiles.
struct MapCells {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<int32_t> cells;
};
// The map in the bytes of entry `name`; false, with a message naming the entry (and the first
// bad row and column) in `why`, when it is short, too small a map, or names a tile beyond the
// `tileCount` tiles of `tilesName`.
bool decodeMapEntry(std::span<const uint8_t> bytes, int32_t tileCount, const char* name, const char* tilesName,
                    MapCells& map, std::string& why);
// The same for the archive entry `name`, and false when the archive has none.
bool readMapEntry(const char* name, int32_t tileCount, const char* tilesName, MapCells& map, std::string& why);
// Both layers of a two-layer playfield: each as readMapEntry reads it, and false as well when
// the upper map's size is not the main map's.
bool readMapLayers(const char* mainName, const char* upperName, int32_t tileCount, const char* tilesName,
                   MapCells& main, MapCells& upper, std::string& why);

// Tile graphics in a DOS memory block, or on the heap when DPMI has none to give.
class TileBlock {
 public:
  TileBlock() = default;
  TileBlock(const TileBlock&) = delete;
  TileBlock& operator=(const TileBlock&) = delete;
  // Reads the whole archive entry `name`; false, naming it in `why`, when it is missing, holds
  // less than one tile or cannot be read whole. Whatever the block held before is released.
  bool read(const char* name, std::string& why);
  void release();
  const uint8_t* bytes() const { return bytes_; }
  int32_t tileCount() const { return tileCount_; }
  bool onHeap() const { return dosAddress_ == 0 && bytes_ != nullptr; }

 private:
  uint8_t* bytes_ = nullptr;
  uint32_t dosAddress_ = 0;
  std::vector<uint8_t> heap_;
  int32_t tileCount_ = 0;
};

struct TileMap {
  // Both entries are required: a missing, short or inconsistent one prints what is wrong with
  // it and ends the program with a failure status, before any hand-over file is touched.
  void load(const char* mapName, const char* tilesName);
  // The same without ending the program: false with the message in `why`.
  bool tryLoad(const char* mapName, const char* tilesName, std::string& why);
  // A two-layer playfield: the main map `mapName` and the upper map `upperName` (the same
  // size, or the load fails), one tile entry for both. A null `upperName` loads one layer.
  void loadLayers(const char* mapName, const char* upperName, const char* tilesName);
  bool tryLoadLayers(const char* mapName, const char* upperName, const char* tilesName, std::string& why);
  // The first screen: 200 lines into the rings without running a frame, and as many upper
  // lines into the upper ring; stageProgress = 200.
  void fillScreen();
  // One frame that scrolls one line (and two upper lines).
  void scrollFrame();
  // One frame that scrolls neither layer: the objects run and the picture is shown again from
  // the same lines; stageProgress stays.
  void stillFrame();
  // One frame that scrolls n lines (none when n ≤ 0), and 2n upper lines; stageProgress moves
  // by n.
  void scrollFrameBy(int32_t n);
  // One frame that scrolls a line on every other call, the first call included; the progress
  // is counted before the objects run.
  void scrollFrameHalf();
  // The tile number under playfield point x, y of the view. A point below the map's loop point
  // reads the rows the loop brings there; a point left or right of the map reads 0.
  int32_t tileAt(int32_t x, int32_t y) const;
  // One new line at the top of the view.
  void lineStep();
  // One new line at the top of the upper ring.
  void upperLineStep();
  TileLayer layer() const { return {cells.data(), width, tileBlock.bytes()}; }
  TileLayer upperLayer() const { return {upperCells.data(), upperWidth, tileBlock.bytes()}; }
  Ring upperRingLines();
  bool twoLayers() const { return !upperCells.empty(); }
  // The upper ring's newest line: the top line of the upper layer as composed.
  const uint8_t* upperTop() const;

  int32_t width = 0;
  int32_t height = 0;
  std::vector<int32_t> cells;
  TileBlock tileBlock;
  int32_t row = 0;       // the map row whose lines are being scrolled in
  int32_t scrolled = 0;  // lines scrolled in this frame: ground objects move down by it
  int32_t halfStep = 0;  // scrollFrameHalf's toggle, 0 at program start

  // The upper layer: empty unless loaded with loadLayers.
  int32_t upperWidth = 0;
  int32_t upperHeight = 0;
  std::vector<int32_t> upperCells;
  int32_t upperRow = 0;            // the upper map row whose lines are being scrolled in
  std::vector<uint8_t> upperRing;  // 416 lines of 320 bytes, two copies of 208
  int32_t upperScrollLine = 0;     // the upper ring's newest line, 0-207; 0 at the load

 private:
  // `lines` ground lines and twice as many upper lines, then the frame's objects, HUD, picture
  // and restore; stageProgress moves by `lines`.
  void frame(int32_t lines);
};

extern TileMap tileMap;
// Lines scrolled since the map was loaded: 200 after fillScreen, then one more every line.
extern int32_t stageProgress;
// 1 when the tiles did not fit in a DOS memory block and lie on the heap.
extern int32_t tilesOnHeap;
