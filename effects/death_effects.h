// What an enemy or a ship leaves behind when it hits, dies or breaks: explosions, debris, sparks,
// medals, power-ups and the bonus carrier (the classes of effects/, whichever build the program
// uses). Enemies and ships call only these, an enemy at the position it dies at, before it deletes
// itself; each is skipped on its own when its object cannot be listed.
#pragma once
#include <cstdint>

void explosionA(int32_t x, int32_t y, int32_t vx, int32_t vy);
void explosionB(int32_t x, int32_t y, int32_t vx, int32_t vy);
void explosionC(int32_t x, int32_t y, int32_t vx, int32_t vy);
// An ExplosionC that casts no shadow in any program: the blast of a thing that sat on the ground.
void explosionCShadowless(int32_t x, int32_t y, int32_t vx, int32_t vy);
void explosionD(int32_t x, int32_t y, int32_t vx, int32_t vy);
void explosionE(int32_t x, int32_t y, int32_t vx, int32_t vy);
void explosionF(int32_t x, int32_t y, int32_t vx, int32_t vy);
void debrisChunks(int32_t x, int32_t y, int32_t count);
// Rising sparks.
void wobbleSparks(int32_t x, int32_t y, int32_t count);
void shrapnel(int32_t x, int32_t y, int32_t direction);
void medal5000(int32_t x, int32_t y);
void medal10000(int32_t x, int32_t y);
void bonusCarrier(int32_t x, int32_t y);
// What a burning wreck sheds every frame besides its explosions.
void particle(int32_t x, int32_t y);
void driftSpark(int32_t x, int32_t y);
// A flying enemy breaking up: a chunk of wreckage, a drift spark and a particle, then a small
// blast tumbling away at −4 … 4 on each axis. Enemies that die hard make several.
void debrisBurst(int32_t x, int32_t y);
// A part breaking off a craft: a rising spark and a particle, then the same tumbling blast.
void sparkBurst(int32_t x, int32_t y);
// The power-ups a shot-down gunship drops.
void weaponItem(int32_t x, int32_t y);
void missileItem(int32_t x, int32_t y);
void homingItem(int32_t x, int32_t y);
void bombItem(int32_t x, int32_t y);
void shieldItem(int32_t x, int32_t y);
