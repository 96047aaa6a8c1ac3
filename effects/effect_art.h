// The frames the effects, items, medals and the bonus carrier draw with, gathered from the
// compiled sets. Fixed when the program is built.
#pragma once
#include "formats/frame.h"

struct EffectArt {
  // The four pieces of wreckage, each with its large, medium and small loop.
  const AnimStep* debris[4] = {};
  // The later chunk's burst as it strikes the ground.
  const AnimStep* debrisLanding = nullptr;
  const AnimStep* spark = nullptr;
  const AnimStep* particle = nullptr;
  const AnimStep* trailPuff = nullptr;
  const AnimStep* shrapnel = nullptr;

  // ExplosionA to ExplosionF.
  const AnimStep* explosionA = nullptr;
  const AnimStep* explosionB = nullptr;
  const AnimStep* explosionC = nullptr;
  const AnimStep* explosionD = nullptr;
  const AnimStep* explosionE = nullptr;
  const AnimStep* explosionF = nullptr;
  // The later programs' ExplosionD: a quicker blast, 20 frames.
  const AnimStep* explosionDLater = nullptr;

  const AnimStep* weaponItemA = nullptr;
  const AnimStep* weaponItemB = nullptr;
  const AnimStep* bombItem = nullptr;
  const AnimStep* extraLifeItem = nullptr;
  const AnimStep* missileItem = nullptr;
  const AnimStep* homingItem = nullptr;
  const AnimStep* shieldItem = nullptr;

  const AnimStep* medal5000 = nullptr;
  const AnimStep* medal10000 = nullptr;
  // The later medals: the same coins, walking as they turn.
  const AnimStep* medal5000Walk = nullptr;
  const AnimStep* medal10000Walk = nullptr;

  const AnimStep* bonusCarrier = nullptr;
  const AnimStep* carrierBurst = nullptr;
  const AnimStep* carrierSpark = nullptr;
};

extern const EffectArt effectArt;
