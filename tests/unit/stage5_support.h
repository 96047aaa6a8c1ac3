// What the stage-5 enemy tests share: the stage-5 profile and enemy art, and a tear-down that
// unlists the members of the enemies that own listed objects before the object core deletes
// what is left.
#pragma once
#include <cstring>
#include <set>

#include "enemies/ground_turret.h"
#include "enemies/gunship.h"
#include "sortie5/hover_boss.h"
#include "sortie5/side_sweeper.h"
#include "sortie5/stage5_art.h"
#include "tests/unit/enemy_test_support.h"

// Unlists the members of the listed enemies that own listed objects (the sweeper's overlay, the
// boss's parts, the turret's head, the gunship's glow): they are not the list's to delete, and go when their owner is
// deleted.
inline void unlistOwnedMembers() {
  const auto isMemberOf = [](const GameObject* object, const GameObject* owner) {
    const auto* begin = reinterpret_cast<const char*>(owner);
    const auto* at = reinterpret_cast<const char*>(object);
    const size_t size = dynamic_cast<const HoverBoss*>(owner)     ? sizeof(HoverBoss)
                        : dynamic_cast<const SideSweeper*>(owner) ? sizeof(SideSweeper)
                        : dynamic_cast<const Gunship*>(owner)     ? sizeof(Gunship)
                                                                  : sizeof(GroundTurret);
    return object != owner && at >= begin && at < begin + size;
  };
  std::set<GameObject*> owners;
  for (GameObject* o : objectList.slots)
    if (dynamic_cast<SideSweeper*>(o) || dynamic_cast<HoverBoss*>(o) || dynamic_cast<GroundTurret*>(o) ||
        dynamic_cast<Gunship*>(o))
      owners.insert(o);
  for (GameObject* o : owners) {
    for (GameObject*& slot : objectList.slots)
      if (slot && isMemberOf(slot, o)) slot = nullptr;
    for (Target*& slot : targetTable.slots)
      if (slot && isMemberOf(slot, o)) slot = nullptr;
  }
}

class Stage5EnemyTest : public ObjectCoreTest {
 protected:
  void SetUp() override {
    ObjectCoreTest::SetUp();
    installEnemyArt(kStage5EnemyArt);
  }
  void TearDown() override {
    unlistOwnedMembers();
    ObjectCoreTest::TearDown();
  }
  StageBuild profile() const override { return kStage5; }
};

// Every enemy bullet gone, its mark first.
inline void dropBullets() {
  std::memset(enemyBulletSlots, 0, sizeof enemyBulletSlots);
  dropListed<EnemyBullet>();
}

// The serials of the bullets listed now that were not in `seen`; adds them to it.
inline int32_t newBullets(std::set<uint64_t>& seen) {
  int32_t count = 0;
  for (EnemyBullet* b : bullets())
    if (seen.insert(b->serial).second) ++count;
  return count;
}
