#include "pilot/stage6_telegraph.h"

#include "engine/direction.h"
#include "engine/sine_table.h"
#include "player/player.h"
#include "sortie6/boss_beam.h"
#include "sortie6/final_boss.h"
#include "sortie6/spread_shooter.h"

namespace {

constexpr int32_t kBeamFrame = 100;     // the beam state's frame that fires the beam
constexpr int32_t kBeamHalfWidth = 33;  // half the beam at its widest
constexpr int32_t kBeamTop = 20;        // the beam's top below the boss's point
constexpr int32_t kBeamBottom = 220;    // past the bottom of the screen
// The pods' ring throwers: where they stand from a pod's point, their stream's counts and pace.
constexpr int32_t kRingOriginX = 62;
constexpr int32_t kRingOriginY = 25;
constexpr int32_t kRingFirst = 100;  // the stream runs at counts above this
constexpr int32_t kRingLast = 280;
constexpr int32_t kRingEvery = 5;
constexpr int32_t kOrbSpeed = 8;
constexpr int32_t kOrbHalf = 6;  // the 13-pixel orb about its point
// The pods' guns: where they stand from a pod's point, their shots' counts and pace.
constexpr int32_t kGunX = 27;
constexpr int32_t kGunY = 30;
constexpr int32_t kAimedLast = 50;
constexpr int32_t kAimedEvery = 5;
constexpr int32_t kAimedLookAhead = 20;  // frames a player reads the guns ahead
constexpr int32_t kShotHalf = 6;         // the 13-pixel flare about its point
constexpr int32_t kStraightDown = 12;    // a ship right on the muzzle
// The spread shooter: the step it fans its shots in, their frames in that step, where they leave
// from and how they fly.
constexpr int32_t kFanStep = 5;
constexpr int32_t kFanFirstTick = 1;
constexpr int32_t kFanLastTick = 3;
constexpr int32_t kFanOffsetX = 4;
constexpr int32_t kFanVx = 2;
constexpr int32_t kFanVy = 4;
constexpr int32_t kFanHalf = 4;  // the largest shot about its point

int32_t nearest(int32_t n, int32_t d) { return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d); }

// The final boss opens its side pods before its beam and fires it a second and a half later,
// straight down from its guns; the beam then hangs under it until its tail has left the screen. A
// player who has seen it once knows when it comes and keeps out of that column from then until the
// beam is gone (crossing under the boss before it fires, not fleeing into a corner while it
// chases); the column follows the boss. At first it is as wide as the beam at its widest, then as
// the beam is.
void beamComing(const FinalBoss& boss, std::vector<Forecast>& coming) {
  if (boss.state != FinalBoss::beam && boss.state != FinalBoss::beamWhileChasing) return;
  if (boss.spread <= 0 || (boss.frameCount > kBeamFrame && bossBeam.active == 0)) return;
  const GameObject& segment = bossBeam.segments[0];
  const bool out = bossBeam.active != 0;
  coming.push_back({Seen::beam, boss.x + (out ? segment.hitLeft[0] : -kBeamHalfWidth), boss.y + kBeamTop,
                    boss.x + (out ? segment.hitRight[0] : kBeamHalfWidth), kBeamBottom, 0, 0,
                    out ? 0 : kBeamFrame - boss.frameCount});
}

// A side pod's ring thrower turns its stream 10 degrees with every orb, one orb every five
// frames: a player who watches it knows where the next orbs will fly long before they reach the
// ship, as well as the ones already out. Forecast the orbs of the next kRingLookAhead frames.
template <int Side>
void ringComing(const FinalBossPart<Side>& pod, std::vector<Forecast>& coming) {
  if (pod.state != FinalBossPart<Side>::ringFire) return;
  const int32_t originX = pod.x + Side * kRingOriginX, originY = pod.y + kRingOriginY;
  for (int32_t count = pod.frameCount + 1; count <= pod.frameCount + kRingLookAhead; ++count) {
    if (count <= kRingFirst || count > kRingLast || count % kRingEvery != 0) continue;
    const int32_t turn = (2 * count) % 360;
    const int32_t angle = Side < 0 ? turn : (360 - turn) % 360;
    // An orb leaves its thrower `wait` frames from now and stands there one frame more before it
    // flies straight out: it stands back along its line by those frames, and is there after them.
    const int32_t wait = count - pod.frameCount;
    const int32_t sine = sinLookup(angle), cosine = cosLookup(angle);
    const int32_t vx = nearest(kOrbSpeed * kSubPixels * sine, 127), vy = nearest(kOrbSpeed * kSubPixels * cosine, 127);
    const int32_t x = originX - nearest(vx * (wait + 1), kSubPixels);
    const int32_t y = originY - nearest(vy * (wait + 1), kSubPixels);
    coming.push_back(
        {Seen::bullet, x - kOrbHalf, y - kOrbHalf, x + kOrbHalf + 1, y + kOrbHalf + 1, vx, vy, wait, true});
  }
}

// The spread shooter slows and opens its wings before it fans its six shots down two diagonals: a
// player who has met one keeps off those lines from the moment it starts to slow. Its steps are
// run ahead on a copy of its counters to find the frames it fires on and where it stands then.
void fanComing(const SpreadShooter& shooter, std::vector<Forecast>& coming) {
  if (shooter.animation == nullptr || shooter.step < 1 || shooter.step > kFanStep) return;
  // What the pilot sees it move by this frame: the forecast shots fly on top of that.
  const int32_t carrierVy = shooter.animation[shooter.step].dy;
  int32_t step = shooter.step, ticks = shooter.stepTicks, y = shooter.y;
  for (int32_t wait = 1; wait <= 40 && step <= kFanStep; ++wait) {
    const AnimStep& s = shooter.animation[step];
    if (ticks < s.ticks) {
      ++ticks;
      y += s.dy;
    } else {
      step = s.next;
      ticks = 0;
      y += shooter.animation[step].dy;
    }
    if (step != kFanStep || ticks < kFanFirstTick || ticks > kFanLastTick) continue;
    for (const int32_t side : {-1, 1}) {
      const int32_t vx = side * kFanVx;
      const int32_t x = shooter.x + side * kFanOffsetX - vx * wait, top = y - kFanVy * wait;
      // The shot stands at its muzzle on the frame it is fired.
      coming.push_back({Seen::bullet, x - kFanHalf, top - kFanHalf, x + kFanHalf, top + kFanHalf, vx * kSubPixels,
                        (kFanVy - carrierVy) * kSubPixels, wait - 1});
    }
  }
}

// A side pod's gun fires at a ship every five frames through the first fifty of its attack: a
// player under it knows each shot comes at where the ship is when it is fired, and keeps moving.
// Forecast the shots of the next kAimedLookAhead frames at each ship where it is now.
template <int Side>
void aimedComing(const FinalBossPart<Side>& pod, std::vector<Forecast>& coming) {
  if (pod.state != FinalBossPart<Side>::aimedFire) return;
  const int32_t gunX = pod.x + Side * kGunX, gunY = pod.y + kGunY;
  for (int32_t count = pod.frameCount + 1; count <= pod.frameCount + kAimedLookAhead; ++count) {
    if (count > kAimedLast || count % kAimedEvery != 0) continue;
    const int32_t wait = count - pod.frameCount;
    for (const Player* ship : {player1, player2}) {
      if (ship == nullptr) continue;
      int32_t d = aimDirection(gunX, gunY, ship->x, ship->y);
      if (d < 0) d = kStraightDown;
      const DirectionStep heading = directionStep(d);
      const int32_t vx = 3 * heading.dx / 2, vy = 3 * heading.dy / 2;
      const int32_t x = gunX - vx * wait, y = gunY - vy * wait;
      // The shot stands at its muzzle on the frame it is fired.
      coming.push_back({Seen::bullet, x - kShotHalf, y - kShotHalf, x + kShotHalf + 1, y + kShotHalf + 1,
                        vx * kSubPixels, vy * kSubPixels, wait - 1, true});
    }
  }
}

}  // namespace

void stage6Telegraph(const GameObject& o, std::vector<Forecast>& coming) {
  if (const auto* boss = dynamic_cast<const FinalBoss*>(&o)) beamComing(*boss, coming);
  if (const auto* shooter = dynamic_cast<const SpreadShooter*>(&o)) fanComing(*shooter, coming);
  if (const auto* pod = dynamic_cast<const FinalBossLeftPart*>(&o)) {
    ringComing(*pod, coming);
    aimedComing(*pod, coming);
  }
  if (const auto* pod = dynamic_cast<const FinalBossRightPart*>(&o)) {
    ringComing(*pod, coming);
    aimedComing(*pod, coming);
  }
}
