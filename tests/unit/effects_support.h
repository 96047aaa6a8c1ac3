// What the effect tests share: the playfield's clean start with medal counts cleared, a probe in
// the highest slot that makes objects as an enemy would (so they are first updated in the next
// frame), ships to touch things with, and a scripted generator.
#pragma once
#include <climits>
#include <functional>
#include <vector>

#include "engine/stage_flow.h"
#include "pc/dos.h"
#include "tests/unit/playfield_support.h"

// One draw of the standard generator: r % modulus must give `value` (−1: any value).
struct Draw {
  int modulus;
  int value;
};

// Seeds the generator so that its next draws give these values. The generator cannot be told
// what to say, so this looks for a seed that happens to say it.
inline void scriptRandom(const std::vector<Draw>& draws) {
  for (uint32_t seed = 1; seed < 50'000'000u; ++seed) {
    dosSrand(seed);
    bool fits = true;
    for (const Draw& d : draws) {
      const int r = dosRand() % d.modulus;
      if (d.value >= 0 && r != d.value) {
        fits = false;
        break;
      }
    }
    if (fits) {
      dosSrand(seed);
      return;
    }
  }
  FAIL() << "no seed gives these draws";
}

class EffectsTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    for (int32_t& count : medalCounts) count = 0;
    dosSrand(1);
  }

  // Runs `make` from the update of an object in slot 399 during one frame of the list.
  static void makeFromProbe(const std::function<void()>& make) {
    auto* probe = new Probe(0, 0);
    probe->onUpdate = [make](Probe& self) {
      make();
      objectList.remove(&self);
      delete &self;
    };
    ASSERT_EQ(objectList.addFrom(399, probe), 399);
    objectList.runFrame();
  }

  // Every listed object unlisted and deleted.
  static void clearList() {
    for (GameObject*& slot : objectList.slots) {
      GameObject* object = slot;
      slot = nullptr;
      delete object;
    }
  }

  // Frames the object stays listed for, running the list until it is gone (at most `limit`).
  static int32_t framesListed(const GameObject* object, int32_t limit = 1000) {
    int32_t frames = 0;
    while (slotOf(object) >= 0 && frames < limit) {
      objectList.runFrame();
      ++frames;
    }
    return frames;
  }

  // Player `which`'s ship (1 or 2, of type `which`) at (x, y) with a 1 × 1 body, unlisted and
  // past its protection, so it takes whatever touches it.
  static Player* shipAt(int which, int32_t x, int32_t y) {
    Player* ship = presentShip(which);
    ship->respawnTimer = 0;
    ship->setBlinking(0);
    ship->setAnimation(frames::objects::still);
    ship->setPosition(x, y);
    (which == 1 ? player1 : player2) = ship;
    return ship;
  }

  template <class T>
  static int32_t listedCount() {
    int32_t n = 0;
    for (GameObject* object : objectList.slots)
      if (dynamic_cast<T*>(object)) ++n;
    return n;
  }
};
