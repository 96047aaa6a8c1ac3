// Score pickups: a medal hops up, hangs for a moment and falls away ever faster; a ship that
// touches it on the way gains 5000 or 10000 points and one medal in its tally, which the
// stage-clear tally counts out. The later build's medal walks instead (its animation moves it:
// down 20 pixels and 8 to the right and back every 20 frames), hops over its shadow, blinks
// through its last 100 frames and is gone after 300.
//
// `create` returns null when the object list had no slot. Do not keep the pointer.
#pragma once
#include <cstdint>

#include "engine/game_object.h"
#include "engine/spawn.h"

// The hop and fall that medals and the bonus carrier share: the phase moves on by one and the
// object by a sine step (from phase 350: up 12 pixels in 7 frames, 5 frames still, then down).
void sineFall(GameObject& object, int32_t& phase);

// The phase every medal and carrier starts its curve at.
constexpr int32_t kSineFallStart = 350;

struct MedalLook {
  const AnimStep* const* animation;  // its place in effectArt
  const AnimStep* const* walk;       // the later build's
  int32_t points;
  int32_t countIndex;  // its player-1 entry of medalCounts (engine/stage_flow.h); player 2's is two further on
};

struct Medal : GameObject {
  void update() override;

  // The sine curve's phase; the later build counts its lifetime here instead.
  int32_t phase = kSineFallStart;

  // Used by spawn: lists and places the medal.
  bool place(int32_t atX, int32_t atY);

 protected:
  explicit Medal(const MedalLook& look) : look_(look) {}

 private:
  void updateFirst();
  void updateLater();
  // True when a ship touched the medal (it is then gone).
  bool pickedUp(int32_t voice);

  const MedalLook& look_;
};

struct Medal5000 final : Medal {
  static Medal5000* create(int32_t x, int32_t y);

 private:
  Medal5000();
  template <class T, class... Args>
  friend T* spawn(Args&&... args);
};

struct Medal10000 final : Medal {
  static Medal10000* create(int32_t x, int32_t y);

 private:
  Medal10000();
  template <class T, class... Args>
  friend T* spawn(Args&&... args);
};
