/*
 * Loads a stage's tiles and its one or two map layers from the archive and scrolls them, one line
 * at a time, into ring buffers. TileBlock::read runs before the map is decoded because the map
 * check needs the tile count, and decodeMapEntry then fills MapCells from the header and the
 * cells. lineStep and upperLineStep move their scroll line and map row upward and draw the new
 * line through writeTileLine. The frame functions run these steps, then runFrameTail, and advance
 * stageProgress. tileAt turns a point in the view into the map cell under it, following the same
 * row loop.
 */
#include "engine/tile_map.h"

#include <cassert>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <span>
#include <utility>

#include "engine/archive.h"
#include "engine/back_buffer.h"
#include "engine/dos_memory.h"
#include "engine/frame_tail.h"
#include "formats/little_endian.h"
#include "pc/machine.h"
#include "pc/memory.h"

TileMap tileMap;
int32_t stageProgress = 0;
int32_t tilesOnHeap = 0;

namespace {

constexpr int32_t kFillLines = 200;
constexpr int32_t kMapHeaderBytes = 8;
constexpr int kFailedLoad = 1;

}  // namespace

Ring viewRingLines() { return {viewRing + kViewCorner, kViewLineBytes}; }
Ring groundRingLines() { return {backgroundRing, kPlayfieldWidth}; }
Ring TileMap::upperRingLines() { return {upperRing.data(), kPlayfieldWidth}; }

void writeTileLine(const TileLayer& layer, int32_t row, int32_t tileLine, const Ring& ring, int32_t position) {
  assert(position >= 0 && position < kRingHalf);
  uint8_t* line = ring.first + ptrdiff_t{position} * ring.lineBytes;
  const int32_t* rowCells = layer.cells + ptrdiff_t{row} * layer.width;
  // Only the first kMapColumnsShown cells of the row are drawn: each cell picks a tile of
  // kTileBytes, and tileLine picks its kTileSize-byte line.
  for (int32_t c = 0; c < kMapColumnsShown; ++c)
    copyDwords(line + c * kTileSize, layer.tiles + ptrdiff_t{rowCells[c]} * kTileBytes + tileLine * kTileSize,
               kTileSize / 4);
  // The line is copied kRingHalf lines further on, so lines read from any position onward run on
  // in memory without a wrap.
  copyDwords(line + ptrdiff_t{kRingHalf} * ring.lineBytes, line, kPlayfieldWidth / 4);
}

bool decodeMapEntry(std::span<const uint8_t> bytes, int32_t tileCount, const char* name, const char* tilesName,
                    MapCells& map, std::string& why) {
  // A negative tile count is checked as zero bytes of tiles.
  why = checkTileMap(name, bytes.data(), bytes.size(), tilesName, uint64_t(tileCount < 0 ? 0 : tileCount) * kTileBytes);
  if (!why.empty()) return false;
  // Width and height are read only once checkTileMap has returned no message.
  map.width = static_cast<int32_t>(readLittle32(bytes.data()));
  map.height = static_cast<int32_t>(readLittle32(bytes.data() + 4));
  map.cells.resize(static_cast<size_t>(map.width) * static_cast<size_t>(map.height));
  for (size_t i = 0; i < map.cells.size(); ++i)
    map.cells[i] = static_cast<int32_t>(readLittle32(bytes.data() + kMapHeaderBytes + 4 * i));
  return true;
}

namespace {

// The whole archive entry `name`; false, naming it, when it is missing or cannot be read.
bool readWholeEntry(const char* name, std::vector<uint8_t>& bytes, std::string& why) {
  const int32_t index = openArchiveEntry(name);
  if (index < 0) {
    why = std::string(name) + ": missing from the archive";
    return false;
  }
  // The archive reader has checked that the entry lies inside the file.
  bytes.resize(archiveEntrySize(index));
  seekArchiveEntry(index, 0, 0);
  // A short read fails the whole entry, so a partly filled vector is never decoded.
  if (readArchiveEntry(bytes.data(), 1, bytes.size(), index) != bytes.size()) {
    why = std::string(name) + ": could not be read whole";
    return false;
  }
  return true;
}

}  // namespace

bool readMapEntry(const char* name, int32_t tileCount, const char* tilesName, MapCells& map, std::string& why) {
  std::vector<uint8_t> bytes;
  return readWholeEntry(name, bytes, why) && decodeMapEntry(bytes, tileCount, name, tilesName, map, why);
}

bool readMapLayers(const char* mainName, const char* upperName, int32_t tileCount, const char* tilesName,
                   MapCells& main, MapCells& upper, std::string& why) {
  std::vector<uint8_t> mainBytes, upperBytes;
  // Both entries are read before either is checked, and `why` names the first one that fails.
  if (!readWholeEntry(mainName, mainBytes, why) || !readWholeEntry(upperName, upperBytes, why)) return false;
  why = checkTileLayers(mainName, mainBytes.data(), mainBytes.size(), upperName, upperBytes.data(), upperBytes.size(),
                        tilesName, uint64_t(tileCount < 0 ? 0 : tileCount) * kTileBytes);
  return why.empty() && decodeMapEntry(mainBytes, tileCount, mainName, tilesName, main, why) &&
         decodeMapEntry(upperBytes, tileCount, upperName, tilesName, upper, why);
}

bool TileBlock::read(const char* name, std::string& why) {
  // Any earlier block goes first, so every failure below leaves the block empty with a tile count
  // of 0.
  release();
  const int32_t index = openArchiveEntry(name);
  if (index < 0) {
    why = std::string(name) + ": missing from the archive";
    return false;
  }
  const uint32_t size = archiveEntrySize(index);
  if (size < kTileBytes) {
    why = std::string(name) + ": " + std::to_string(size) + " bytes, less than one tile of 256";
    return false;
  }
  seekArchiveEntry(index, 0, 0);
  // DOS memory is tried first, and when none is given the heap vector holds the tiles.
  dosAddress_ = allocDosMemory(size);
  if (dosAddress_ != 0) {
    bytes_ = linear(dosAddress_);
  } else {
    heap_.resize(size);
    bytes_ = heap_.data();
  }
  if (readArchiveEntry(bytes_, 1, size, index) != size) {
    release();
    why = std::string(name) + ": could not be read whole";
    return false;
  }
  // Bytes past the last whole tile are ignored: 1000 bytes give 3 tiles of 256.
  tileCount_ = static_cast<int32_t>(size / kTileBytes);
  return true;
}

void TileBlock::release() {
  if (dosAddress_ != 0) freeDosMemory(dosAddress_);
  dosAddress_ = 0;
  heap_.clear();
  heap_.shrink_to_fit();
  bytes_ = nullptr;
  tileCount_ = 0;
}

bool TileMap::tryLoad(const char* mapName, const char* tilesName, std::string& why) {
  return tryLoadLayers(mapName, nullptr, tilesName, why);
}

bool TileMap::tryLoadLayers(const char* mapName, const char* upperName, const char* tilesName, std::string& why) {
  // The tiles come first because the map check needs their count.
  if (!tileBlock.read(tilesName, why)) return false;
  tilesOnHeap = tileBlock.onHeap() ? 1 : 0;
  MapCells map, upper;
  const bool read = upperName ? readMapLayers(mapName, upperName, tileBlock.tileCount(), tilesName, map, upper, why)
                              : readMapEntry(mapName, tileBlock.tileCount(), tilesName, map, why);
  if (!read) {
    // A map that fails gives back the tiles just read.
    tileBlock.release();
    return false;
  }
  width = map.width;
  height = map.height;
  cells = std::move(map.cells);
  // Scrolling starts at the bottom row and climbs.
  row = height - 1;
  upperWidth = upper.width;
  upperHeight = upper.height;
  upperCells = std::move(upper.cells);
  upperRow = upperHeight - 1;
  upperScrollLine = 0;
  // The upper ring is allocated only when there is an upper layer, and is left empty otherwise.
  upperRing.assign(upperName ? size_t{kRingPositions} * kPlayfieldWidth : 0, 0);
  pointAtScrollLine();
  stageProgress = 0;
  return true;
}

void TileMap::load(const char* mapName, const char* tilesName) { loadLayers(mapName, nullptr, tilesName); }

void TileMap::loadLayers(const char* mapName, const char* upperName, const char* tilesName) {
  std::string why;
  if (tryLoadLayers(mapName, upperName, tilesName, why)) return;
  std::fprintf(stderr, "%s\n", why.c_str());
  // The reason goes to stderr and the program ends with status 1.
  endProgram(kFailedLoad);
}

void TileMap::lineStep() {
  // scrollLine counts down through kRingHalf - 1 … 0 and wraps back to the top.
  if (--scrollLine < 0) scrollLine = kRingHalf - 1;
  // The bottom line of a tile: a new map row begins.
  if (scrollLine % kTileSize == kTileSize - 1 && --row == 0) row = height - 1;
  pointAtScrollLine();
  const int32_t tileLine = scrollLine % kTileSize;
  // Each new line goes to the ground ring and to the view ring at the same position.
  writeTileLine(layer(), row, tileLine, groundRingLines(), scrollLine);
  writeTileLine(layer(), row, tileLine, viewRingLines(), scrollLine);
}

void TileMap::upperLineStep() {
  if (--upperScrollLine < 0) upperScrollLine = kRingHalf - 1;
  // A new upper row begins; the top row, once reached, repeats for the rest of the stage.
  if (upperScrollLine % kTileSize == kTileSize - 1 && upperRow > 0) --upperRow;
  writeTileLine(upperLayer(), upperRow, upperScrollLine % kTileSize, upperRingLines(), upperScrollLine);
}

void TileMap::fillScreen() {
  for (int32_t i = 0; i < kFillLines; ++i) {
    lineStep();
    // One upper line per ground line here: the first screen shows both layers' first 200 lines.
    if (twoLayers()) upperLineStep();
  }
  // stageProgress is set to the 200 filled lines, not added to.
  stageProgress = kFillLines;
}

void TileMap::frame(int32_t lines) {
  scrolled = lines;
  // scrolled records this frame's lines, 0 included.
  for (int32_t i = 0; i < lines; ++i) lineStep();
  // The nearer layer passes at twice the ground's speed. Only the composer reads its ring, so
  // scrolling it before the objects run shows the same frame as scrolling it after.
  if (twoLayers())
    for (int32_t i = 0; i < 2 * lines; ++i) upperLineStep();
  runFrameTail();
  // Progress is added after the frame tail, so the tail still sees the count from before this
  // frame's lines.
  stageProgress += lines;
}

void TileMap::scrollFrame() { frame(1); }

void TileMap::stillFrame() {
  pointAtScrollLine();
  frame(0);
}

void TileMap::scrollFrameBy(int32_t n) { frame(n); }

void TileMap::scrollFrameHalf() {
  // halfStep flips on every call, so only every second frame scrolls a line: the first, third and
  // fifth move, the second and fourth do not.
  halfStep = halfStep ? 0 : 1;
  if (halfStep) {
    scrolled = 1;
    lineStep();
    stageProgress += 1;
  } else {
    scrolled = 0;
  }
  runFrameTail();
}

// The lines below this one follow it in memory, as writeTileLine's second copy provides.
const uint8_t* TileMap::upperTop() const { return upperRing.data() + ptrdiff_t{upperScrollLine} * kPlayfieldWidth; }

int32_t TileMap::tileAt(int32_t x, int32_t y) const {
  // With no map, or a point outside the map's columns, the answer is tile 0.
  if (cells.empty() || x < 0 || x / kTileSize >= width) return 0;
  // The point lies (scrollLine % kTileSize + y) / kTileSize rows below `row`: with an offset of 3
  // and y = kTileSize - 3, that is row + 1.
  int64_t r = row + (scrollLine % kTileSize + int64_t{y}) / kTileSize;
  if (r < 0 || r >= height) {
    // The rows below the loop point are those the loop brought there: after row 1 comes
    // row height − 1, so the rows 1 … height − 1 repeat.
    const int64_t period = height - 1;
    // Rows outside 0 … height - 1 fold into 1 … height - 1: with height 10, r = 10 gives 1, r = 11
    // gives 2, r = 0 gives 9 and r = -1 gives 8.
    r = ((r - 1) % period + period) % period + 1;
  }
  return cells[static_cast<size_t>(r * width + x / kTileSize)];
}
