// Stage 2's opening warp, its slow-down, the hand-back of the controls, and the star field that
// stays for the rest of the stage.
#pragma once
#include <cstdint>

#include "sortie2/stage2.h"

struct Star {
  int32_t x;
  int32_t xOffset;  // from cameraX, 0-255
  int32_t y;        // screen line, 0-200
  int32_t speed;    // 1-2 slow, 3-5 fast
  int32_t onlyOverColour29;
  uint8_t twinkle;
  uint8_t* viewAddress;
  uint8_t savedPixel;
  uint8_t colour;
};

constexpr int32_t kStars = 100;
extern Star* stars[kStars];

void warpStep(Stage2Run& run);
void slowDownStep(Stage2Run& run);
void handBack(Stage2Run& run);
void buildStars();
void starFieldStep();
// From now on every star shows only over background colour 29.
void starsOnlyOverColour29();
