/*
 * The stage's opening warp and the star field that follows it. The main loop calls warpStep and
 * then slowDownStep, in that order, by stage progress. run.warpSpeed climbs by one a frame to 48
 * and then falls back toward 2. The first slow-down frame sets the palette target, builds the
 * stars and sets run.handBackPending. The main loop later sees that flag and calls handBack, which
 * returns the controls. After that, starFieldStep redraws the global stars array every frame.
 */
#include "sortie2/warp.h"

#include "effects/small_effects.h"
#include "engine/back_buffer.h"
#include "engine/keyboard.h"
#include "engine/palette.h"
#include "engine/sound_bank.h"
#include "engine/tile_map.h"
#include "pc/dos.h"
#include "player/player.h"
#include "stage/joins.h"

// Empty until buildStars fills it; starFieldStep and starsOnlyOverColour29 skip empty entries.
Star* stars[kStars] = {};

namespace {

constexpr int32_t kFullSpeed = 48;

template <class F>
void forEachShip(F f) {
  if (player1 != nullptr) f(*player1);
  if (player2 != nullptr) f(*player2);
}

// A spark falling away behind a climbing ship, from 15 to 18 pixels above it.
void warpSpark(const Player& ship) { WobbleSpark::createFalling(ship.x, ship.y, 18 - dosRand() % 4); }

// The screen byte for playfield point (x, y).
uint8_t* viewAddress(int32_t x, int32_t y) { return viewOrigin + kViewCorner + y * kViewLineBytes + x; }
// The background colour under (x, y), which stars test against colour 29.
uint8_t groundPixel(int32_t x, int32_t y) { return backgroundLine[y * kPlayfieldWidth + x]; }

}  // namespace

void warpStep(Stage2Run& run) {
  // The warp sound plays only on the first warp frame, when the speed is still 0.
  if (run.warpSpeed == 0) soundBank.playOn(kSoundWarp, 5);
  if (run.warpSpeed < kFullSpeed) {
    // While ramping up, the scroll is twice the speed: 0 on the first frame, 94 at speed 47. The
    // number of sparks is half the speed, from 0 up to 23 per ship.
    tileMap.scrollFrameBy(2 * run.warpSpeed);
    forEachShip([](Player& ship) { ship.moveBy(0, -1); });
    for (int32_t i = 0; i < run.warpSpeed / 2; ++i) forEachShip(warpSpark);
    ++run.warpSpeed;
  } else {
    forEachShip([](Player& ship) { ship.setShadow(0); });
    for (int i = 0; i < 24; ++i) forEachShip(warpSpark);
    tileMap.scrollFrameBy(kFullSpeed);
  }
  // One fade step on each odd speed. Once the speed holds at 48 this never runs.
  if (run.warpSpeed % 2 == 1) palette.fadeStep();
}

void slowDownStep(Stage2Run& run) {
  // The first slow-down frame, and only that one, aims the palette back at the shown colours and
  // builds the stars.
  if (run.handBackPending == 0) {
    palette.setTarget(run.shownColours);
    run.handBackPending = 1;
    buildStars();
  }
  // From 48, the speed drops by one a frame while the scroll is half of it, 24 on the first frame.
  // Below 3 the map scrolls normally.
  if (run.warpSpeed > 2) {
    tileMap.scrollFrameBy(run.warpSpeed / 2);
    forEachShip([](Player& ship) { ship.moveBy(0, 1); });
    --run.warpSpeed;
  } else {
    tileMap.scrollFrame();
  }
  if (run.warpSpeed % 2 == 1) palette.fadeStep();
}

void handBack(Stage2Run& run) {
  forEachShip([&run](Player& ship) {
    bindConfiguredKeys(run, ship);
    // Presses made during the warp do not fire.
    for (const int32_t key : {ship.keys[4], ship.keys[5]}) {
      keyPressed[key] = 0;
      keyDown[key] = 0;
    }
  });
  palette.setColors(run.shownColours);
  run.handBackPending = 0;
  run.controlsTaken = false;
}

void buildStars() {
  for (int32_t i = 0; i < kStars; ++i) {
    auto* star = new Star{};
    // Stars 0 … 49 are slow, with r of 0 or 1: colour 25 or 23 and speed 1 or 2, shown only over
    // colour 29. The rest have r of 2 … 4: colour 21, 19 or 17 and speed 3 … 5.
    const bool slow = i < 50;
    const int32_t r = slow ? dosRand() % 2 : dosRand() % 3 + 2;
    star->colour = static_cast<uint8_t>(25 - 2 * r);
    star->speed = r + 1;
    star->twinkle = 0;
    star->onlyOverColour29 = 0;
    star->xOffset = dosRand() % 256;
    star->x = cameraX + star->xOffset;
    star->y = dosRand() % 200;
    star->viewAddress = viewAddress(star->x, star->y);
    // The covered pixel is kept so the next step can restore it before the star moves.
    star->savedPixel = groundPixel(star->x, star->y);
    *star->viewAddress = star->colour;
    if (slow) star->onlyOverColour29 = 1;
    stars[i] = star;
  }
}

void starFieldStep() {
  for (Star* star : stars) {
    if (star == nullptr) continue;
    // twinkle alternates 2 and 0, so the drawn colour switches between colour + 2 and colour each
    // frame.
    star->twinkle = star->twinkle == 0 ? 2 : 0;
    *star->viewAddress = star->savedPixel;
    // Slow stars keep their offset from the camera, while fast ones keep their x.
    if (star->speed < 3) star->x = star->xOffset + cameraX;
    star->y += star->speed;
    if (star->y > 200) {
      star->xOffset = dosRand() % 256;
      star->x = cameraX + star->xOffset;
      star->y = 0;
    }
    star->viewAddress = viewAddress(star->x, star->y);
    star->savedPixel = groundPixel(star->x, star->y);
    // A restricted star is drawn only where the background is colour 29, but its pixel is still
    // saved and later restored.
    if (star->onlyOverColour29 == 0 || star->savedPixel == 29)
      *star->viewAddress = static_cast<uint8_t>(star->colour + star->twinkle);
  }
}

void starsOnlyOverColour29() {
  for (Star* star : stars)
    if (star != nullptr) star->onlyOverColour29 = 1;
}
