// What the tests of stage 6's flyers share: stage 6's profile and art, a clean-up that takes the
// crafts' members out of the lists before the crafts go, and the effects a craft breaks up into.
#pragma once
#include <cstring>
#include <vector>

#include "enemies/gunship.h"
#include "enemies/sliding_gunner.h"
#include "sortie6/pod_craft.h"
#include "sortie6/stage6_art.h"
#include "tests/unit/enemy_test_support.h"

// Everything the test made gone: members out of the lists before their crafts, wrecks and
// bullets too.
inline void clearFlyers() {
  for (SlidingGunner* g : listed<SlidingGunner>()) objectList.remove(&g->gun);
  for (Gunship* s : listed<Gunship>()) objectList.remove(&s->glow);
  for (PodCraft* p : listed<PodCraft>()) {
    targetTable.remove(&p->leftPod);
    targetTable.remove(&p->rightPod);
  }
  emptyTargetTable();
  dropListed<Gunship>();
  std::memset(enemyBulletSlots, 0, sizeof enemyBulletSlots);
  dropListed<EnemyBullet>();
  dropEffects();
}

class FlyerTest : public ObjectCoreTest {
 protected:
  void SetUp() override {
    ObjectCoreTest::SetUp();
    installEnemyArt(kStage6EnemyArt);
  }
  void TearDown() override {
    clearFlyers();
    ObjectCoreTest::TearDown();
  }
  StageBuild profile() const override { return kStage6; }
};

// What a craft that breaks up leaves: {chunks, drift sparks, particles, ExplosionE, ExplosionB}.
inline std::vector<size_t> breakUpEffects() {
  return {listed<DebrisChunk>().size(), listed<DriftSpark>().size(), listed<Particle>().size(),
          listed<ExplosionE>().size(), listed<ExplosionB>().size()};
}
// Four debris bursts and the blast.
inline const std::vector<size_t> kFourBursts{4, 4, 4, 4, 1};
