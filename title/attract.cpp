// The attract stage's spawner: what each record of "stage11.scr" creates, at its x and 20 lines
// above the view. Records of a type the title has no class for are passed over.
#include "enemies/aimed_shooter.h"
#include "enemies/ground_turret.h"
#include "enemies/gunship.h"
#include "enemies/sliding_gunner.h"
#include "enemies/tracking_diver.h"
#include "formats/attract_vocabulary.h"
#include "title/attract_diver.h"
#include "title/attract_ground.h"
#include "title/attract_hatch.h"
#include "title/title.h"

namespace {
constexpr int32_t kSpawnY = -20;
}  // namespace

void createAttractObject(const SpawnRecord& record) {
  const int32_t x = record.x;
  switch (record.type) {
    case attract_type::kAcceleratingDiver:
      spawn<AcceleratingDiver>(x, kSpawnY);
      break;
    case attract_type::kSlidingGunner:
      spawn<SlidingGunner>(x, kSpawnY);
      break;
    case attract_type::kAimedShooter:
      spawn<AimedShooter>(x, kSpawnY);
      break;
    case attract_type::kGunship:
      spawn<Gunship>(x, kSpawnY);
      break;
    case attract_type::kTrackingDiver:
      spawn<TrackingDiver>(x, kSpawnY);
      break;
    case attract_type::kGroundTargetA:
      spawn<GroundTargetA>(x, kSpawnY);
      break;
    case attract_type::kOpeningGroundTarget:
      spawn<OpeningGroundTarget>(x, kSpawnY);
      break;
    case attract_type::kTurretLook0:
    case attract_type::kTurretLook1:
    case attract_type::kTurretLook2:
    case attract_type::kTurretLook3:
      spawn<GroundTurret>(x, kSpawnY, record.type - attract_type::kTurretLook0);
      break;
    case attract_type::kGroundTargetB:
      spawn<GroundTargetB>(x, kSpawnY);
      break;
    case attract_type::kTurretHatchA:
      spawn<TurretHatch>(x, kSpawnY, HatchSide::a);
      break;
    case attract_type::kTurretHatchB:
      spawn<TurretHatch>(x, kSpawnY, HatchSide::b);
      break;
    case attract_type::kSmallGroundTarget:
      spawn<SmallGroundTarget>(x, kSpawnY);
      break;
    default:
      // Type 1, 16 and above, negative.
      break;
  }
}
