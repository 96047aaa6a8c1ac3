/*
 * Picks a diver's curve once, when it is placed, and then lets the chosen table fly it until it
 * rams a ship, leaves the area or loses its 30 hit points.
 */
#include "enemies/tracking_diver.h"

#include "enemies/enemy_rules.h"
#include "player/player.h"

namespace {
constexpr int32_t kHitPoints = 30;
constexpr int32_t kMiddle = 160;
// A ship's x is its left side; the diver aims past its middle.
constexpr int32_t kShipReach = 32;
}  // namespace

bool trackingDiverCurvesLeft(int32_t x) {
  const Player* lone = nullptr;
  if (player1 && !player2) lone = player1;
  if (player2 && !player1) lone = player2;
  // A lone ship at x 100 puts its aim point at 132: a diver at 140 curves left, one at 130 curves
  // right.
  if (lone) return lone->x + kShipReach < x;
  // With two ships or none, x 161 curves left and x 160 curves right.
  return x > kMiddle;
}

bool TrackingDiver::place(int32_t atX, int32_t atY) {
  setHitPoints(kHitPoints);
  setPosition(atX, atY);
  const TrackingDiverArt& art = enemyArt.trackingDiver;
  setAnimation(trackingDiverCurvesLeft(atX) ? art.curveLeft : art.curveRight);
  return targetTable.add(this) != 0;
}

void TrackingDiver::update() {
  if (rammedShip(*this)) return;
  if (outsideArea(*this)) removeEnemy(this);
}

void TrackingDiver::hit(int32_t damage) {
  hitPoints -= damage;
  if (hitPoints > 0) return;
  breakUp(*this, 0, 6);
  removeEnemy(this);
}
