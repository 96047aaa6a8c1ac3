// What an enemy leaves behind when it dies or breaks: explosions, debris, sparks, medals and the
// bonus carrier (the classes of effects/). The enemies call only these, at the position they die
// at, before they delete themselves; each is skipped on its own when its object cannot be listed.
#pragma once
#include <cstdint>

void explosionA(int32_t x, int32_t y, int32_t vx, int32_t vy);
void explosionB(int32_t x, int32_t y, int32_t vx, int32_t vy);
void explosionC(int32_t x, int32_t y, int32_t vx, int32_t vy);
void explosionD(int32_t x, int32_t y, int32_t vx, int32_t vy);
void explosionE(int32_t x, int32_t y, int32_t vx, int32_t vy);
void debrisChunks(int32_t x, int32_t y, int32_t count);
// Rising sparks.
void wobbleSparks(int32_t x, int32_t y, int32_t count);
void shrapnel(int32_t x, int32_t y, int32_t direction);
void medal5000(int32_t x, int32_t y);
void medal10000(int32_t x, int32_t y);
void bonusCarrier(int32_t x, int32_t y);
