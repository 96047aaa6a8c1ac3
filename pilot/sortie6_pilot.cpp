// The pilot build of sortie6: the stage program as shipped, with the pilot looking on. The
// pilot learns stage 6's kinds of object here.
#include <algorithm>
#include <iterator>

#include "effects/items.h"
#include "effects/medals.h"
#include "enemies/aimed_shooter.h"
#include "enemies/burst_shooter.h"
#include "enemies/enemy_bullet.h"
#include "enemies/gunship.h"
#include "enemies/six_point_turret.h"
#include "enemies/sliding_gunner.h"
#include "enemies/tracking_turret.h"
#include "pilot/is_one_of.h"
#include "pilot/pilot.h"
#include "pilot/stage6_telegraph.h"
#include "sortie6/boss_beam.h"
#include "sortie6/boss_orb.h"
#include "sortie6/final_boss.h"
#include "sortie6/homing_flyer.h"
#include "sortie6/mid_boss.h"
#include "sortie6/pod_craft.h"
#include "sortie6/spread_shooter.h"

namespace {

// The beam's segments are plain objects: what makes one is being one of the beam's. Its head,
// the glow at the muzzle, touches nothing.
bool isBeamSegment(const GameObject& o) {
  return std::any_of(std::begin(bossBeam.segments), std::end(bossBeam.segments),
                     [&o](const GameObject& segment) { return &segment == &o; });
}

Seen stage6Kind(const GameObject& o) {
  // The bosses' orbs can be shot down, but they fly as bullets and hit as bullets.
  if (isOneOf<EnemyBullet, BossOrb>(o)) return Seen::bullet;
  if (isBeamSegment(o)) return Seen::beam;
  // Neither boss rams, but a pilot keeps clear of them all the same; the final boss's side pods
  // cannot be destroyed and count as targets.
  if (isOneOf<MidBoss, FinalBoss>(o)) return Seen::boss;
  // Everything that calls a ship it touches a hit.
  if (isOneOf<AimedShooter, BurstShooter, Gunship, SlidingGunner, HomingFlyer, PodCraft, PodCraftPod, SpreadShooter>(o))
    return Seen::body;
  if (isOneOf<PowerUp, Medal>(o)) return Seen::item;
  // The ground turrets and the bunkers: shot at, never ramming, but deadly from close by; the
  // final boss's side pods are plain targets.
  if (isOneOf<SixPointTurret, TrackingTurret>(o)) return Seen::gun;
  if (isOneOf<Target>(o)) return Seen::target;
  return Seen::nothing;
}

// The ships are the player's from the stage's first line. The bosses' orbs and shots fly out from
// above: a player fights them from the bottom of the screen, where they take longest to arrive and
// a ring stream's orbs stand furthest apart.
constexpr int32_t kBossFightY = 180;
const bool started = (startPilot(stage6Kind, 0, stage6Telegraph, kBossFightY), true);

}  // namespace
