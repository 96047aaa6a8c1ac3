// What the stage-6 boss tests share: the stage-6 profile, a clean beam and flags, the bosses'
// members out of the table and the list before the common tear-down deletes what is listed,
// and a look at the bytes a drawing changed.
#pragma once
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/stage_flow.h"
#include "engine/tile_map.h"
#include "frames/scorchmark.h"
#include "frames/stage6boss.h"
#include "sortie6/boss_beam.h"
#include "sortie6/boss_orb.h"
#include "sortie6/final_boss.h"
#include "sortie6/mid_boss.h"
#include "tests/unit/enemy_test_support.h"

// The bosses' members and the beam live inside their owners: they leave the table and the list
// here, before a tear-down deletes what is listed, and the owners go with the rest.
inline void unlistBossMembers() {
  bossBeam.retract();
  bossBeam.active = 0;
  for (GameObject* o : objectList.slots) {
    if (auto* boss = dynamic_cast<MidBoss*>(o)) objectList.remove(&boss->emitter);
    if (auto* boss = dynamic_cast<FinalBoss*>(o)) {
      targetTable.remove(&boss->leftPart);
      targetTable.remove(&boss->rightPart);
    }
  }
}

class Stage6BossTest : public ObjectCoreTest {
 protected:
  void SetUp() override {
    ObjectCoreTest::SetUp();
    pointAtScrollLine();
    std::memset(backgroundRing, 0, sizeof backgroundRing);
    tileMap.scrolled = 0;
    midBossDestroyed = 0;
    stageCleared = 0;
    finalBossX = 0;
    bossBeam.retract();
    bossBeam.active = 0;
  }
  void TearDown() override {
    unlistBossMembers();
    midBossDestroyed = 0;
    stageCleared = 0;
    ObjectCoreTest::TearDown();
  }
  StageBuild profile() const override { return kStage6; }

  static void run(int32_t frames) {
    for (int32_t n = 0; n < frames; ++n) objectList.runFrame();
  }
  static int32_t listedCount() {
    return static_cast<int32_t>(std::count_if(std::begin(objectList.slots), std::end(objectList.slots),
                                              [](const GameObject* o) { return o != nullptr; }));
  }
  static int32_t tableCount() {
    return static_cast<int32_t>(std::count_if(std::begin(targetTable.slots), std::end(targetTable.slots),
                                              [](const Target* t) { return t != nullptr; }));
  }
  // Fills the target table with far-away dummies, leaving `free` entries.
  static void leaveTableEntries(int32_t free) {
    for (int32_t n = tableCount(); n < kTargetSlots - free; ++n) ASSERT_NE(targetTable.add(new Dummy(-500, -500)), 0);
  }
  // Fills the list slots first … last with probes.
  static void fillSlots(int32_t first, int32_t last) {
    for (int32_t i = first; i <= last; ++i)
      if (objectList.slots[i] == nullptr) objectList.slots[i] = new Probe(-500, -500);
  }
  static void freeSlot(int32_t i) {
    GameObject* object = objectList.slots[i];
    objectList.slots[i] = nullptr;
    delete object;
  }
  // The sound ids started so far on the voices, those of `ids` only, in order: {id, voice}.
  static std::vector<std::pair<int32_t, int32_t>> soundsOf(std::initializer_list<int32_t> ids) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const auto& start : pc::soundStarts())
      for (int32_t id : ids)
        if (start.sample == &testSamples()[id]) out.emplace_back(id, start.voice);
    return out;
  }
  // Whether every byte of viewRing that differs from `before` lies on one of the view rows
  // top … bottom − 1 and, on its 400-byte line, in playfield columns left … right − 1: the
  // image drew inside its own rows and columns and nowhere else.
  static bool changedOnlyInside(const std::vector<uint8_t>& before, int32_t left, int32_t top, int32_t right,
                                int32_t bottom) {
    for (size_t o = 0; o < sizeof viewRing; ++o) {
      if (viewRing[o] == before[o]) continue;
      const int32_t line = static_cast<int32_t>(o) / kViewLineBytes;
      const int32_t column = static_cast<int32_t>(o) % kViewLineBytes - kViewCorner % kViewLineBytes;
      const int32_t row = line - scrollLine - kViewCorner / kViewLineBytes;
      if (row < top || row >= bottom || column < left || column >= right) return false;
    }
    return true;
  }
  static std::vector<uint8_t> viewBytes() { return {std::begin(viewRing), std::end(viewRing)}; }
  static void atScrollLine(int32_t line) {
    scrollLine = line;
    pointAtScrollLine();
  }
};
