// The pilot build of sortie2: the stage program as shipped, with the pilot looking on. The
// pilot learns stage 2's kinds of object here.
#include "effects/bonus_carrier.h"
#include "effects/items.h"
#include "effects/medals.h"
#include "enemies/enemy_bullet.h"
#include "enemies/ground_turret.h"
#include "enemies/gunner.h"
#include "enemies/gunship.h"
#include "frames/stage2air.h"
#include "pilot/is_one_of.h"
#include "pilot/pilot.h"
#include "sortie2/air_enemies.h"
#include "sortie2/boss_core.h"
#include "sortie2/boss_parts.h"
#include "sortie2/droppers.h"
#include "sortie2/ground_enemies.h"

namespace {

Seen stage2Kind(const GameObject& o) {
  // The surging divers' falling beam is an enemy bullet of its own look.
  if (isOneOf<EnemyBullet>(o)) return o.animation == frames::stage2air::surgerBeamFall ? Seen::beam : Seen::bullet;
  if (isOneOf<SpiralShot>(o)) return Seen::bullet;
  if (isOneOf<Mine>(o)) return Seen::mine;
  if (isOneOf<BossCore>(o)) return Seen::boss;
  // A mine layer that has begun to surface is in plain sight and rams once it is up; under
  // water it touches nothing.
  if (const auto* layer = dynamic_cast<const MineLayer*>(&o); layer != nullptr && !layer->registered)
    return layer->step > 0 ? Seen::rising : Seen::nothing;
  // Everything that calls a ship it touches a hit.
  if (isOneOf<Diver, CenteringDiver, SurgingDiver, Carrier, Fighter, Gunship, Gunner, GroundVehicle, PodLauncher, Pod,
              MineLayer, BossArm>(o))
    return Seen::body;
  if (isOneOf<PowerUp, Medal>(o)) return Seen::item;
  if (isOneOf<Target>(o)) return Seen::target;
  return Seen::nothing;
}

// The warp and the slow-down before it fly themselves: the controls come back at 8000.
const bool started = (startPilot(stage2Kind, 8000), true);

}  // namespace
