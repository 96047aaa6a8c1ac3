// The ship state in "$$1.$$$" and "$$2.$$$": the bytes saved, the round trip, a lost shield
// brought back, bad and short files, and a save that fails.
#include "player/player_handover.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "formats/little_endian.h"
#include "frames/ship0.h"
#include "frames/ship1.h"
#include "pc/files.h"
#include "tests/test_root.h"
#include "tests/unit/player_support.h"

namespace {

namespace fs = std::filesystem;

// Each test gets an empty "handover" folder under the test root. Ships, globals and the object
// core come from ShipTest.
class HandoverTest : public ShipTest {
 protected:
  // The folder is removed and made again, not just created. BadFilesAreHeldToWhatTheGameWrites
  // calls TearDown and SetUp between cases, so this wipes files from the earlier case too.
  void SetUp() override {
    ShipTest::SetUp();
    folder_ = testRoot() / "handover";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // Undoes the write-failure count set by AFailedSaveKeepsTheOldFile. It sits in TearDown so it
    // is reset even when an assertion ends that test early.
    pc::failWritesAfterForTest(-1);
    ShipTest::TearDown();
  }
  std::string path(const char* name) const { return (folder_ / name).string(); }
  // Packs each word as four little-endian bytes, then drops `cut` bytes from the end. Four words
  // with a cut of 2 give 14 bytes: three whole words and half of the fourth.
  static void write(const std::string& file, const std::vector<int32_t>& words, size_t cut = 0) {
    std::vector<uint8_t> bytes(words.size() * 4);
    for (size_t i = 0; i < words.size(); ++i) writeLittle32(&bytes[4 * i], static_cast<uint32_t>(words[i]));
    bytes.resize(bytes.size() - cut);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Reads the whole file as bytes. A file that cannot be opened gives an empty vector.
  static std::vector<uint8_t> read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path folder_;
};

// The ten words are shipType, shotLevel, spreadLevel, mainWeapon, sideWeapon, then the
// homing-missile, homing-laser and arc-missile levels, shieldState and variant. Here they are 2,
// 4, 3, 1, 0, 2, 3, 3, 0, 1; the variant 1 is the look passed to makeShip.
TEST_F(HandoverTest, SaveWritesTheTenWordsAndLoadRestoresThem) {
  Player* ship = makeShip(2, 2, 1);
  ship->shotLevel = 4;
  ship->spreadLevel = 3;
  ship->mainWeapon = 1;
  ship->sideWeapon = 0;
  ship->homingMissileLauncher.setLevel(2);
  ship->homingLaserLauncher.setLevel(3);
  ship->arcMissileLauncher.setLevel(3);
  std::string error;
  ASSERT_TRUE(ship->saveState(path("$$2.$$$"), error)) << error;
  const std::vector<uint8_t> expected = {2, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
                                         2, 0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  EXPECT_EQ(read(path("$$2.$$$")), expected);

  // The loading ship is made as ship 1, type 1, look 0. Its type and variant differ from the file,
  // so the checks show they came from the file. Its animation is chosen again from what was
  // loaded.
  Player* fresh = makeShip(1, 1, 0);
  EXPECT_TRUE(fresh->loadState(path("$$2.$$$")));
  EXPECT_EQ(fresh->shipType, 2);
  EXPECT_EQ(fresh->shotLevel, 4);
  EXPECT_EQ(fresh->spreadLevel, 3);
  EXPECT_EQ(fresh->mainWeapon, 1);
  EXPECT_EQ(fresh->sideWeapon, 0);
  EXPECT_EQ(fresh->homingMissileLauncher.level, 2);
  EXPECT_EQ(fresh->homingLaserLauncher.level, 3);
  EXPECT_EQ(fresh->arcMissileLauncher.level, 3);
  EXPECT_EQ(fresh->shieldState, 0);
  EXPECT_EQ(fresh->variant, 1);
  EXPECT_EQ(fresh->animation, frames::ship1::plain);
  // Launcher power is not one of the ten words, so the file does not set it.
  EXPECT_EQ(fresh->homingLaserLauncher.power, 50) << "powers are the new ship's";
}

// The ninth word holds a shield of 1. It is loaded as shieldState 2 with the arrival animation, so
// the shield plays its arrival again on the new ship.
TEST_F(HandoverTest, AShieldCarriedOverArrivesAgain) {
  write(path("$$1.$$$"), {1, 7, 1, 0, 2, 1, 1, 1, 1, 0});
  Player* ship = makeShip(1, 1, 0);
  EXPECT_TRUE(ship->loadState(path("$$1.$$$")));
  EXPECT_EQ(ship->shieldState, 2);
  EXPECT_EQ(ship->animation, frames::ship0::shieldArrival);
}

// Each expected entry holds the clamped values in file order. For ship 1, shotLevel is kept within
// 5..13: 2 becomes 5 and 40 becomes 13. For ship 2 the top is 5, so 13 and 99 both become 5. A
// negative shield word loads as 0, a positive one as a shield. INT32_MIN and INT32_MAX show the
// clamping does not overflow.
TEST_F(HandoverTest, BadFilesAreHeldToWhatTheGameWrites) {
  const struct {
    const char* what;
    std::vector<int32_t> words;
    PlayerHandover expected;
  } cases[] = {
      {"all too large", {9, 99, 99, 9, 9, 9, 9, 9, 9, 9}, {2, 5, 4, 1, 2, 3, 4, 3, 2, 1}},
      {"all negative", {-5, -1, -1, -1, -1, -1, -1, -1, -1, -1}, {1, 5, 0, 0, 0, 1, 1, 1, 0, 0}},
      {"ship 1, level too low", {1, 2, 0, 0, 2, 1, 1, 1, 0, 0}, {1, 5, 0, 0, 2, 1, 1, 1, 0, 0}},
      {"ship 1, level too high", {1, 40, 4, 0, 2, 1, 1, 1, 0, 0}, {1, 13, 4, 0, 2, 1, 1, 1, 0, 0}},
      {"ship 2, level of ship 1", {2, 13, 0, 0, 2, 1, 1, 1, 0, 0}, {2, 5, 0, 0, 2, 1, 1, 1, 0, 0}},
      {"extreme values",
       {INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX},
       {1, 13, 0, 1, 0, 3, 1, 3, 0, 1}},
  };
  // loadState's result is not checked here; only the fields it leaves behind are.
  for (const auto& c : cases) {
    write(path("$$1.$$$"), c.words);
    Player* ship = makeShip(1, 1, 0);
    ship->loadState(path("$$1.$$$"));
    const PlayerHandover& e = c.expected;
    EXPECT_EQ(ship->shipType, e.shipType) << c.what;
    EXPECT_EQ(ship->shotLevel, e.shotLevel) << c.what;
    EXPECT_EQ(ship->spreadLevel, e.spreadLevel) << c.what;
    EXPECT_EQ(ship->mainWeapon, e.mainWeapon) << c.what;
    EXPECT_EQ(ship->sideWeapon, e.sideWeapon) << c.what;
    EXPECT_EQ(ship->homingMissileLauncher.level, e.homingMissileLevel) << c.what;
    EXPECT_EQ(ship->homingLaserLauncher.level, e.homingLaserLevel) << c.what;
    EXPECT_EQ(ship->arcMissileLauncher.level, e.arcMissileLevel) << c.what;
    // A nonzero shield in the file always arrives as state 2, whatever its value.
    EXPECT_EQ(ship->shieldState, e.shieldState == 0 ? 0 : 2) << c.what;
    EXPECT_EQ(ship->variant, e.variant) << c.what;
    // And the ship flies and fires on it without reading outside its tables.
    ship->respawnTimer = 0;
    ship->setPosition(160, 100);
    press(kFire);
    for (int i = 0; i < 40; ++i) objectList.runFrame();
    TearDown();
    SetUp();
  }
}

// With no file, loadState returns false and the fields keep makeShip(1, 1, 0)'s starting values:
// type 1, shotLevel 5, sideWeapon 2.
TEST_F(HandoverTest, AMissingOrShortFileKeepsTheNewShipsValuesForTheRest) {
  Player* missing = makeShip(1, 1, 0);
  EXPECT_FALSE(missing->loadState(path("absent")));
  EXPECT_EQ(missing->shipType, 1);
  EXPECT_EQ(missing->shotLevel, 5);
  EXPECT_EQ(missing->sideWeapon, 2);

  // Three whole words and part of a fourth.
  write(path("$$2.$$$"), {2, 3, 4, 1}, 2);
  // The 14-byte file applies its three whole words (type 2, shot 3, spread 4) and stops at the
  // partial fourth. mainWeapon stays 0 though the file holds 1, and the variant stays the look 1
  // given to makeShip.
  Player* shortFile = makeShip(2, 2, 1);
  EXPECT_FALSE(shortFile->loadState(path("$$2.$$$")));
  EXPECT_EQ(shortFile->shipType, 2);
  EXPECT_EQ(shortFile->shotLevel, 3);
  EXPECT_EQ(shortFile->spreadLevel, 4);
  EXPECT_EQ(shortFile->mainWeapon, 0) << "not read";
  EXPECT_EQ(shortFile->variant, 1);
}

// With writes made to fail after a count of 20, the save cannot complete. The error must name the
// file, the old bytes must survive, and no "$$1.$$$.tmp" may be left behind.
TEST_F(HandoverTest, AFailedSaveKeepsTheOldFile) {
  write(path("$$1.$$$"), {1, 5, 0, 0, 2, 1, 1, 1, 0, 0});
  const std::vector<uint8_t> old = read(path("$$1.$$$"));
  Player* ship = makeShip(1, 1, 0);
  ship->shotLevel = 13;
  pc::failWritesAfterForTest(20);
  std::string error;
  EXPECT_FALSE(ship->saveState(path("$$1.$$$"), error));
  EXPECT_NE(error.find("$$1.$$$"), std::string::npos) << error;
  EXPECT_EQ(read(path("$$1.$$$")), old);
  EXPECT_FALSE(fs::exists(path("$$1.$$$.tmp")));
}

}  // namespace
