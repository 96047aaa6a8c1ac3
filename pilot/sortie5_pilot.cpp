// The pilot build of sortie5: the stage program as shipped, with the pilot looking on. The
// pilot learns stage 5's kinds of object here.
#include "effects/items.h"
#include "effects/medals.h"
#include "enemies/burst_shooter.h"
#include "enemies/enemy_bullet.h"
#include "enemies/ground_turret.h"
#include "enemies/gunner.h"
#include "enemies/gunship.h"
#include "enemies/six_point_turret.h"
#include "enemies/tracking_diver.h"
#include "enemies/tracking_turret.h"
#include "pilot/is_one_of.h"
#include "pilot/pilot.h"
#include "sortie5/hover_boss.h"
#include "sortie5/side_sweeper.h"
#include "sortie5/swoop_fighter.h"

namespace {

Seen stage5Kind(const GameObject& o) {
  if (isOneOf<EnemyBullet>(o)) return Seen::bullet;
  // The hull is the boss; its core, cannons and pods are targets of their own on it.
  if (isOneOf<HoverBoss>(o)) return Seen::boss;
  // Everything that calls a ship it touches a hit: the burst shooters (a rising one too, which
  // rams once it has turned) and the item-carrying gunships as well as the flyers.
  if (isOneOf<Gunner, TrackingDiver, SideSweeper, SwoopFighter, BurstShooter, Gunship>(o)) return Seen::body;
  if (isOneOf<PowerUp, Medal>(o)) return Seen::item;
  // The turrets: shot at, never ramming, but deadly from close by, where their shots are on a
  // ship before a player sees them. The boss's parts are plain targets.
  if (isOneOf<GroundTurret, SixPointTurret, TrackingTurret>(o)) return Seen::gun;
  if (isOneOf<Target>(o)) return Seen::target;
  return Seen::nothing;
}

// The ships are the player's from the stage's first line.
const bool started = (startPilot(stage5Kind, 0), true);

}  // namespace
