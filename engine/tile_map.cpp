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

void writeTileLine(const TileLayer& layer, int32_t row, int32_t tileLine, const Ring& ring, int32_t position) {
  assert(position >= 0 && position < kRingHalf);
  uint8_t* line = ring.first + ptrdiff_t{position} * ring.lineBytes;
  const int32_t* rowCells = layer.cells + ptrdiff_t{row} * layer.width;
  for (int32_t c = 0; c < kMapColumnsShown; ++c)
    copyDwords(line + c * kTileSize, layer.tiles + ptrdiff_t{rowCells[c]} * kTileBytes + tileLine * kTileSize,
               kTileSize / 4);
  copyDwords(line + ptrdiff_t{kRingHalf} * ring.lineBytes, line, kPlayfieldWidth / 4);
}

bool decodeMapEntry(std::span<const uint8_t> bytes, int32_t tileCount, const char* name, const char* tilesName,
                    MapCells& map, std::string& why) {
  why = checkTileMap(name, bytes.data(), bytes.size(), tilesName, uint64_t(tileCount < 0 ? 0 : tileCount) * kTileBytes);
  if (!why.empty()) return false;
  map.width = static_cast<int32_t>(readLittle32(bytes.data()));
  map.height = static_cast<int32_t>(readLittle32(bytes.data() + 4));
  map.cells.resize(static_cast<size_t>(map.width) * static_cast<size_t>(map.height));
  for (size_t i = 0; i < map.cells.size(); ++i)
    map.cells[i] = static_cast<int32_t>(readLittle32(bytes.data() + kMapHeaderBytes + 4 * i));
  return true;
}

bool readMapEntry(const char* name, int32_t tileCount, const char* tilesName, MapCells& map, std::string& why) {
  const int32_t index = openArchiveEntry(name);
  if (index < 0) {
    why = std::string(name) + ": missing from the archive";
    return false;
  }
  // The archive reader has checked that the entry lies inside the file.
  std::vector<uint8_t> bytes(archiveEntrySize(index));
  seekArchiveEntry(index, 0, 0);
  if (readArchiveEntry(bytes.data(), 1, bytes.size(), index) != bytes.size()) {
    why = std::string(name) + ": could not be read whole";
    return false;
  }
  return decodeMapEntry(bytes, tileCount, name, tilesName, map, why);
}

bool TileBlock::read(const char* name, std::string& why) {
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
  if (!tileBlock.read(tilesName, why)) return false;
  tilesOnHeap = tileBlock.onHeap() ? 1 : 0;
  MapCells map;
  if (!readMapEntry(mapName, tileBlock.tileCount(), tilesName, map, why)) {
    tileBlock.release();
    return false;
  }
  width = map.width;
  height = map.height;
  cells = std::move(map.cells);
  row = height - 1;
  pointAtScrollLine();
  stageProgress = 0;
  return true;
}

void TileMap::load(const char* mapName, const char* tilesName) {
  std::string why;
  if (tryLoad(mapName, tilesName, why)) return;
  std::fprintf(stderr, "%s\n", why.c_str());
  endProgram(kFailedLoad);
}

void TileMap::lineStep() {
  if (--scrollLine < 0) scrollLine = kRingHalf - 1;
  // The bottom line of a tile: a new map row begins.
  if (scrollLine % kTileSize == kTileSize - 1 && --row == 0) row = height - 1;
  pointAtScrollLine();
  const int32_t tileLine = scrollLine % kTileSize;
  writeTileLine(layer(), row, tileLine, groundRingLines(), scrollLine);
  writeTileLine(layer(), row, tileLine, viewRingLines(), scrollLine);
}

void TileMap::fillScreen() {
  for (int32_t i = 0; i < kFillLines; ++i) lineStep();
  stageProgress = kFillLines;
}

void TileMap::scrollFrame() {
  scrolled = 1;
  lineStep();
  runFrameTail();
  stageProgress += 1;
}

void TileMap::scrollFrameBy(int32_t n) {
  scrolled = n;
  for (int32_t i = 0; i < n; ++i) lineStep();
  runFrameTail();
  stageProgress += n;
}

void TileMap::scrollFrameHalf() {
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

int32_t TileMap::tileAt(int32_t x, int32_t y) const {
  if (cells.empty() || x < 0 || x / kTileSize >= width) return 0;
  int64_t r = row + (scrollLine % kTileSize + int64_t{y}) / kTileSize;
  if (r < 0 || r >= height) {
    // The rows below the loop point are those the loop brought there: after row 1 comes
    // row height − 1, so the rows 1 … height − 1 repeat.
    const int64_t period = height - 1;
    r = ((r - 1) % period + period) % period + 1;
  }
  return cells[static_cast<size_t>(r * width + x / kTileSize)];
}
