/*
 * Defines the boss registry and its three operations: emptying it for a new core, dropping one
 * part, and placing a part other than an arm. Each group's entries, alive flags and count move
 * together. A count is lowered only when a set flag is cleared, so it stays equal to the flags set
 * at placement minus those cleared here.
 */
#include <algorithm>
#include <cstddef>

#include "sortie2/boss_parts.h"

BossArm* bossArms[2];
BossTurret* bossTurrets[6];
BossCannon* bossCannons[2];
BossGun* bossGuns[4];
BossEye* bossEye;
int32_t bossArmAlive[2];
int32_t bossTurretAlive[6];
int32_t bossCannonAlive[2];
int32_t bossGunAlive[4];
int32_t bossArmCount;
int32_t bossTurretCount;
int32_t bossCannonCount;
int32_t bossGunCount;
int32_t bossEyeAlive;
int32_t cannonCounter;

namespace {

template <class Part, size_t N>
void clearGroup(Part* (&parts)[N], int32_t (&alive)[N], int32_t& count) {
  std::fill(std::begin(parts), std::end(parts), nullptr);
  std::fill(std::begin(alive), std::end(alive), 0);
  count = 0;
}

template <class Part, size_t N>
void forget(const Part* part, int32_t index, Part* (&parts)[N], int32_t (&alive)[N], int32_t& count) {
  // An index outside the group is ignored.
  if (index < 0 || index >= static_cast<int32_t>(N)) return;
  const auto i = static_cast<size_t>(index);
  // A part whose entry now holds something else, such as a part of an earlier core after a reset,
  // changes nothing.
  if (parts[i] != part) return;
  parts[i] = nullptr;
  if (alive[i] != 0) {
    alive[i] = 0;
    --count;
  }
}

}  // namespace

void resetBossRegistry() {
  clearGroup(bossArms, bossArmAlive, bossArmCount);
  clearGroup(bossTurrets, bossTurretAlive, bossTurretCount);
  clearGroup(bossCannons, bossCannonAlive, bossCannonCount);
  clearGroup(bossGuns, bossGunAlive, bossGunCount);
  bossEye = nullptr;
  bossEyeAlive = 0;
  cannonCounter = 0;
}

void forgetBossPart(const BossArm* part, int32_t index) { forget(part, index, bossArms, bossArmAlive, bossArmCount); }
void forgetBossPart(const BossTurret* part, int32_t index) {
  forget(part, index, bossTurrets, bossTurretAlive, bossTurretCount);
}
void forgetBossPart(const BossGun* part, int32_t index) { forget(part, index, bossGuns, bossGunAlive, bossGunCount); }
void forgetBossPart(const BossCannon* part, int32_t index) {
  forget(part, index, bossCannons, bossCannonAlive, bossCannonCount);
}
void forgetBossPart(const BossEye* part) {
  if (bossEye != part) return;
  bossEye = nullptr;
  bossEyeAlive = 0;
}

void placeBossPart(Target& part, const AnimStep* look, int32_t x, int32_t y, int32_t hitPoints) {
  part.setAnimation(look);
  part.setPosition(x, y);
  part.setShadow(0);
  part.setHitPoints(hitPoints);
  // The result is ignored, so a part the table refuses stays registered and counted alive.
  targetTable.addAt(0, &part);
}
