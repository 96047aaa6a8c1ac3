// The map loader's checks: maps and tile entries it refuses, and the first bad cell it names.
#include "formats/tile_map_check.h"

#include <gtest/gtest.h>

#include <vector>

#include "formats/little_endian.h"

namespace {

// Lays out a map as the checks read it: width, then height, each as a little-endian 32-bit word,
// then one 32-bit cell per entry. The cell count is not tied to width × height, so a test can
// build short maps or maps whose header lies; 20 × 3 with 60 cells gives 8 + 240 = 248 bytes.
std::vector<uint8_t> mapBytes(int32_t width, int32_t height, const std::vector<int32_t>& cells) {
  std::vector<uint8_t> bytes(8 + 4 * cells.size());
  writeLittle32(bytes.data(), static_cast<uint32_t>(width));
  writeLittle32(bytes.data() + 4, static_cast<uint32_t>(height));
  for (size_t i = 0; i < cells.size(); ++i) writeLittle32(bytes.data() + 8 + 4 * i, static_cast<uint32_t>(cells[i]));
  return bytes;
}

// Tiles are counted as whole 256-byte blocks of the tile size, so 3 × 256 + 255 still holds three
// tiles and 2 × 256 + 255 holds only two.
TEST(TileMapCheck, RefusesEveryMapTheScrollerWouldReadOutsideOf) {
  std::vector<int32_t> good(20 * 3, 0);
  // Cell 59 is row 2, column 19, the one named when only tiles 0 to 1 exist.
  good[59] = 2;  // the last cell uses the last of three tiles
  std::vector<int32_t> tooHigh = good, negative = good;
  // Two bad cells lie in row 2, yet only column 7 is expected, so the check names the first bad
  // cell in row order and stops.
  tooHigh[2 * 20 + 7] = 3;
  tooHigh[2 * 20 + 9] = 5;
  // Cell 24 is row 1, column 4.
  negative[20 + 4] = -1;
  const struct {
    std::vector<uint8_t> map;
    uint64_t tilesSize;
    // Messages are matched as substrings, so a case can give just the start or the end of the
    // text.
    const char* message;  // empty: accepted
  } cases[] = {
      {mapBytes(20, 3, good), 3 * 256, ""},
      {mapBytes(20, 3, good), 3 * 256 + 255, ""},  // a torn last tile is not counted
      {mapBytes(20, 3, good), 2 * 256 + 255, "m.map: row 2, column 19 holds tile 2, but t.til holds tiles 0 to 1"},
      {mapBytes(20, 3, tooHigh), 3 * 256, "m.map: row 2, column 7 holds tile 3"},
      {mapBytes(20, 3, negative), 3 * 256, "m.map: row 1, column 4 holds tile -1"},
      {mapBytes(19, 3, std::vector<int32_t>(57, 0)), 256, "m.map is 19 tiles wide; a map is at least 20 wide"},
      {mapBytes(20, 1, std::vector<int32_t>(20, 0)), 256, "m.map is 1 rows high; a map is at least 2 high"},
      {mapBytes(20, -3, {}), 256, "m.map is -3 rows high"},
      {mapBytes(20, 3, std::vector<int32_t>(59, 0)), 256, "m.map holds 244 bytes, but 20 x 3 tiles need 248"},
      // Sizes whose product would overflow 32 bits, or 64 bits once multiplied by 4 the wrong way.
      {mapBytes(0x7FFFFFFF, 0x7FFFFFFF, {}), 256, "m.map holds 8 bytes, but 2147483647 x 2147483647 tiles need"},
      {mapBytes(65536, 65536, {}), 256, "tiles need 17179869192"},
      {{1, 2, 3, 4, 5, 6, 7}, 256, "m.map holds 7 bytes, less than its 8-byte header"},
      {mapBytes(20, 3, good), 255, "t.til holds 255 bytes, less than one tile of 256"},
  };
  // Each case gives the tile size without tile bytes, so only the count of whole tiles can matter
  // for the cell checks.
  for (const auto& c : cases) {
    const std::string why = checkTileMap("m.map", c.map.data(), c.map.size(), "t.til", c.tilesSize);
    // An empty message means the map must be accepted with an empty answer.
    if (*c.message == 0) {
      EXPECT_EQ(why, "") << c.message;
    } else {
      EXPECT_NE(why.find(c.message), std::string::npos) << "expected \"" << c.message << "\", got \"" << why << "\"";
    }
  }
}

// Two layers: each is checked as one map, then their sizes are compared.
TEST(TileMapCheck, TwoLayersMustEachPassAndBeOneSize) {
  // Every cell of the main layer holds tile 1, the highest of the two tiles that 512 bytes give.
  const std::vector<uint8_t> main = mapBytes(20, 3, std::vector<int32_t>(60, 1));
  const struct {
    std::vector<uint8_t> upper;
    const char* message;  // empty: accepted
  } cases[] = {
      {mapBytes(20, 3, std::vector<int32_t>(60, 0)), ""},
      {mapBytes(20, 2, std::vector<int32_t>(40, 0)),
       "u.map is 20 x 2 tiles, but m.map is 20 x 3; the two layers must be the same size"},
      {mapBytes(21, 3, std::vector<int32_t>(63, 0)), "u.map is 21 x 3 tiles, but m.map is 20 x 3"},
      {mapBytes(20, 4, std::vector<int32_t>(80, 0)), "u.map is 20 x 4 tiles"},
      {mapBytes(20, 3, std::vector<int32_t>(60, 2)),
       "u.map: row 0, column 0 holds tile 2, but t.til holds tiles 0 to 1"},
      {{1, 2, 3}, "u.map holds 3 bytes, less than its 8-byte header"},
  };
  // Each upper layer is paired with the same valid main map, so any refusal comes from the upper
  // layer or from the size comparison.
  for (const auto& c : cases) {
    const std::string why =
        checkTileLayers("m.map", main.data(), main.size(), "u.map", c.upper.data(), c.upper.size(), "t.til", 512);
    if (*c.message == 0) {
      EXPECT_EQ(why, "");
    } else {
      EXPECT_NE(why.find(c.message), std::string::npos) << "expected \"" << c.message << "\", got \"" << why << "\"";
    }
  }
  // The main map is checked first.
  const std::vector<uint8_t> narrow = mapBytes(19, 3, std::vector<int32_t>(57, 0));
  // With both layers valid on their own only the upper one sits in the main place, so this message
  // shows the main map's own checks run before the upper layer or the sizes.
  EXPECT_EQ(checkTileLayers("m.map", narrow.data(), narrow.size(), "u.map", main.data(), main.size(), "t.til", 512),
            "m.map is 19 tiles wide; a map is at least 20 wide");
}

}  // namespace
