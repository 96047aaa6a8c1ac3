// Stage 6's events by scroll distance: the mid-boss from 6500, the scroll held from 7650 until
// the mid-boss has died and from 7950 until the final boss has. Each event fires on the first
// frame at or past its distance, so a frame that steps over the exact value (the pause's frame
// scrolls a line too) never skips it, and nothing waits on a boss that cannot come.
#pragma once
#include <cstdint>

constexpr int32_t kMidBossDistance = 6500;
constexpr int32_t kMidBossHold = 7650;
constexpr int32_t kFinalBossHold = 7950;

// What the director reads at the start of a frame's distance step.
struct DistanceState {
  int32_t progress;       // stageProgress
  bool midBossListed;     // a mid-boss has been made (it may have died since)
  bool midBossDestroyed;  // midBossDestroyed
  bool stageCleared;      // stageCleared
};

// What the frame does: try to make the mid-boss, and whether the map stands still (a still
// frame) instead of scrolling a line.
struct DistanceStep {
  bool makeMidBoss;
  bool hold;
};

DistanceStep directDistance(const DistanceState& state);
