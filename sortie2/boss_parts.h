// The stage-2 boss's parts and the registry through which the core carries them and passes its
// hits on: two armour arms over the turrets, six turrets, four gun ports, two cannons and the
// eye, and the spiral shots of the cannons.
//
// A part's index is its place on the hull (left arm 0, right arm 1; turrets 0-2 left, 3-5 right;
// guns 0-3; left cannon 0, right cannon 1), not the order in which parts happened to register,
// and every new core starts the registry afresh. Every way a part can go (shot down, or an arm
// leaving the area) clears its entry, so the core only ever moves and hits live parts.
#pragma once
#include <cstdint>

#include "engine/spawn.h"
#include "engine/target.h"

struct BossArm;
struct BossTurret;
struct BossGun;
struct BossCannon;
struct BossEye;

extern BossArm* bossArms[2];
extern BossTurret* bossTurrets[6];
extern BossCannon* bossCannons[2];
extern BossGun* bossGuns[4];
extern BossEye* bossEye;
extern int32_t bossArmAlive[2];
extern int32_t bossTurretAlive[6];
extern int32_t bossCannonAlive[2];
extern int32_t bossGunAlive[4];
extern int32_t bossArmCount;
extern int32_t bossTurretCount;
extern int32_t bossCannonCount;
extern int32_t bossGunCount;
extern int32_t bossEyeAlive;
// The cannons' shared clock: +2 every core frame, restarted by the cannons.
extern int32_t cannonCounter;

// Every entry empty and every count 0.
void resetBossRegistry();
// A part going: its entry emptied, its alive flag cleared and its group's count lowered, when
// the entry at its index is still this part (the parts of an earlier core are not counted).
void forgetBossPart(const BossArm* part, int32_t index);
void forgetBossPart(const BossTurret* part, int32_t index);
void forgetBossPart(const BossGun* part, int32_t index);
void forgetBossPart(const BossCannon* part, int32_t index);
void forgetBossPart(const BossEye* part);
// A part other than an arm, registered from list slot 250 when it can be; one that cannot still
// counts as alive, and the core's hits reach it.
void placeBossPart(Target& part, const AnimStep* look, int32_t x, int32_t y, int32_t hitPoints);

// Swings out from the core and back, and at the end of each swing-out has the turrets it covers
// fire. Shot down to 1300 it breaks (it stops swinging); broken, the next killing hit ends it.
struct BossArm : Target {
  void update() override;
  void hit(int32_t damage) override;

  int32_t frameCounter = 0;
  int32_t phase = 0;
  int32_t side = 0;  // 1 left, 0 right
  int32_t index = 0;
  int32_t broken = 0;

  PELK_SPAWNED_BY_FACTORY(BossArm, int32_t atX, int32_t atY, int32_t armSide, int32_t armIndex)
  // Out of the registry, the table and the list, and deleted. The caller returns at once.
  void leave();
};

// Fires bursts of five in one aimed direction: when its arm calls, and once its arm is gone,
// every 100 frames on its own.
struct BossTurret : Target {
  BossTurret() = default;
  // Placed at (x, y) and registered when a table and list slot are free; it counts as a part
  // either way (the core's hits still reach it).
  void place(int32_t atX, int32_t atY, int32_t turretSide, int32_t turretIndex);
  void update() override;
  void hit(int32_t damage) override;

  int32_t bursting = 0;
  int32_t counter = 0;
  int32_t side = 0;  // 0 left, 1 right
  int32_t index = 0;
  // Down until it first aims: a turret that never saw a ship still fires somewhere sensible.
  int32_t direction = 12;
};

// Points the turret at a ship (the right side prefers player 2, the left player 1) and starts its
// burst. With no ship present, or a ship exactly on the turret, the direction stays as it was.
void aimAtPlayer(BossTurret& turret);

// Opens its port, fires three pairs of shots and closes, round and round.
struct BossGun : Target {
  BossGun() = default;
  void place(int32_t atX, int32_t atY, int32_t gunIndex);
  void update() override;
  void hit(int32_t damage) override;

  int32_t shotCounter = 0;
  int32_t frameCounter = 0;
  int32_t index = 0;
};

// Cracks in three stages under fire and, in the third, sends out spiral shots.
struct BossCannon : Target {
  BossCannon() = default;
  void place(int32_t atX, int32_t atY, int32_t cannonSide, int32_t cannonIndex);
  void update() override;
  void hit(int32_t damage) override;

  int32_t side = 0;  // 1 left, 0 right
  int32_t index = 0;
  int32_t damageStage = 0;
};

// Takes the core's last hits with it.
struct BossEye : Target {
  BossEye() = default;
  void place(int32_t atX, int32_t atY);
  void hit(int32_t damage) override;
};

// A cannon's shot: flies straight out from where it was fired, 5 pixels a frame, at its angle
// (0 down, 90 right). Not an enemy bullet, so a bomb does not clear it.
struct SpiralShot : GameObject {
  void update() override;

  int32_t centreX = 0;
  int32_t centreY = 0;
  int32_t angle = 0;
  int32_t radius = 0;

  PELK_SPAWNED_BY_FACTORY(SpiralShot, int32_t atX, int32_t atY, int32_t shotAngle)
};
