// What the object tests share: a clean object core for every test, objects that report what the
// list does to them, and a look at the back buffer.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "enemies/enemy_bullet.h"
#include "enemies/enemy_rules.h"
#include "engine/back_buffer.h"
#include "engine/dirty_grid.h"
#include "engine/game_object.h"
#include "engine/object_list.h"
#include "engine/sound_bank.h"
#include "engine/target.h"
#include "frames/objects.h"
#include "pc/machine.h"
#include "pc/soundkit_probe.h"
#include "player/player.h"
#include "sortie2/stage2_art.h"
#include "stage/stage_build.h"

// A plain object: counts its updates and runs what the test asks of it.
struct Probe : GameObject {
  explicit Probe(int32_t atX = 0, int32_t atY = 0, const AnimStep* table = frames::objects::still) {
    setAnimation(table);
    setPosition(atX, atY);
  }
  void update() override {
    ++updates;
    if (onUpdate) onUpdate(*this);
  }
  std::function<void(Probe&)> onUpdate;
  int32_t updates = 0;
};

// A target that records the damage it takes and, when asked, rams the ships in its update.
struct Dummy : Target {
  explicit Dummy(int32_t atX = 0, int32_t atY = 0) {
    setAnimation(frames::objects::still);
    setPosition(atX, atY);
    setHitPoints(10);
  }
  void hit(int32_t damage) override { damage_.push_back(damage); }
  void update() override {
    if (rams && rammedShip(*this)) return;
    ++updatesFinished;
  }
  const std::vector<int32_t>& damage() const { return damage_; }
  bool rams = false;
  int32_t updatesFinished = 0;

 private:
  std::vector<int32_t> damage_;
};

// A ship that only stands for a player being present: not listed, so it neither runs nor draws.
inline Player* presentShip(int32_t number) {
  auto* ship = new Player(number, number, number - 1);
  objectList.remove(ship);
  return ship;
}

// A listed ship, out of its protection and frozen on `frame` at (x, y), so that a touch starts
// its death at once. tookTouch says whether it was touched since the last call and makes it
// touchable again.
inline Player* touchableShip(int32_t number, const Frame* frame, int32_t atX, int32_t atY) {
  auto* ship = new Player(number, number, number - 1);
  ship->respawnTimer = 0;
  ship->setBlinking(0);
  ship->setAnimated(0);
  ship->setFrame(frame);
  ship->setPosition(atX, atY);
  return ship;
}
inline bool tookTouch(Player* ship) {
  const bool touched = ship->deathTimer == 30;
  ship->deathTimer = 0;
  return touched;
}

// Each test starts with the stage-2 profile (or its own) and stage 2's enemy art, an empty list,
// table and bullet marks, no ships, a fresh dirty grid, a clear back buffer and no sounds;
// whatever objects are left listed or registered at its end, and the ships, are unlisted and
// deleted.
class ObjectCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::resetForTest();
    initObjectList();
    initTargetTable();
    std::memset(enemyBulletSlots, 0, sizeof enemyBulletSlots);
    installStageBuild(profile());
    installEnemyArt(kStage2EnemyArt);
    initDirtyGrid(dirtyGrid);
    std::memset(viewRing, 0, sizeof viewRing);
    scrollLine = 200;
    viewOrigin = viewRing + scrollLine * kViewLineBytes;
    cameraX = 32;
    // The kit runs (polled: no timer of its own) with a distinct sample in every id, so a
    // test sees which id played on which voice through the kit's record of started sounds.
    modStart(nullptr, 8, 8000, 0x220, 7, 1, 1);
    for (int32_t id = 0; id < SoundBank::kSamples; ++id) soundBank.samples[id] = &testSamples()[id];
    pc::clearSoundStarts();
    player1 = player2 = nullptr;
  }

  // The test samples are shared with free helper functions of the tests.
 public:
  static ModSample* testSamples() {
    static ModSample samples[SoundBank::kSamples];
    return samples;
  }
  // Whether exactly these sounds started, in order: {id, voice}.
  static bool heard(std::initializer_list<std::pair<int32_t, int32_t>> sounds) {
    const auto& starts = pc::soundStarts();
    if (starts.size() != sounds.size()) return false;
    size_t i = 0;
    for (const auto& [id, voice] : sounds) {
      if (starts[i].sample != &testSamples()[id] || starts[i].voice != voice) return false;
      ++i;
    }
    return true;
  }

 protected:
  void TearDown() override {
    for (ModSample*& sample : soundBank.samples) sample = nullptr;  // not the bank's to free
    modStop();
    std::set<GameObject*> left(std::begin(objectList.slots), std::end(objectList.slots));
    left.insert(std::begin(targetTable.slots), std::end(targetTable.slots));
    left.insert(player1);
    left.insert(player2);
    left.erase(nullptr);
    initObjectList();
    initTargetTable();
    std::memset(enemyBulletSlots, 0, sizeof enemyBulletSlots);
    player1 = player2 = nullptr;
    for (GameObject* object : left) delete object;
    // Back to stage 2's shadow flag for new objects, for tests that install no profile.
    installStageBuild(kStage2);
  }

  virtual StageBuild profile() const { return kStage2; }

  // The back buffer at view row y, playfield column x.
  static uint8_t viewPixel(int32_t x, int32_t y) {
    return viewOrigin[kViewCorner + static_cast<ptrdiff_t>(y) * kViewLineBytes + x];
  }

  // The slot that holds the object; -1 when none does.
  static int32_t slotOf(const GameObject* object) {
    for (int32_t i = 0; i < kObjectSlots; ++i)
      if (objectList.slots[i] == object) return i;
    return -1;
  }

  static std::vector<GameObject*> listSnapshot() { return {std::begin(objectList.slots), std::end(objectList.slots)}; }
};
