// Until the effect classes join the engine, the effects are only noted here, so the enemies'
// deaths can be followed (effect_log.h).
#include "engine/death_effects.h"

#include "engine/effect_log.h"

// Gains one note per effect call below, in call order; nothing in this file ever clears it.
std::vector<EffectNote> effectLog;

namespace {
// a and b default to 0, so effects that carry fewer values still fill every field of the note.
void note(const char* kind, int32_t x, int32_t y, int32_t a = 0, int32_t b = 0) {
  effectLog.push_back({kind, x, y, a, b});
}
}  // namespace

// Each of the five explosions keeps its velocity in a and b.
void explosionA(int32_t x, int32_t y, int32_t vx, int32_t vy) { note("explosionA", x, y, vx, vy); }
void explosionB(int32_t x, int32_t y, int32_t vx, int32_t vy) { note("explosionB", x, y, vx, vy); }
void explosionC(int32_t x, int32_t y, int32_t vx, int32_t vy) { note("explosionC", x, y, vx, vy); }
void explosionD(int32_t x, int32_t y, int32_t vx, int32_t vy) { note("explosionD", x, y, vx, vy); }
void explosionE(int32_t x, int32_t y, int32_t vx, int32_t vy) { note("explosionE", x, y, vx, vy); }
// Debris and sparks keep their count in a, and shrapnel keeps its direction there; b stays 0.
void debrisChunks(int32_t x, int32_t y, int32_t count) { note("debris", x, y, count); }
void wobbleSparks(int32_t x, int32_t y, int32_t count) { note("wobbleSparks", x, y, count); }
void shrapnel(int32_t x, int32_t y, int32_t direction) { note("shrapnel", x, y, direction); }
// From here on only the position is noted, so a and b stay 0.
void medal5000(int32_t x, int32_t y) { note("medal5000", x, y); }
void medal10000(int32_t x, int32_t y) { note("medal10000", x, y); }
void bonusCarrier(int32_t x, int32_t y) { note("bonusCarrier", x, y); }
void particle(int32_t x, int32_t y) { note("particle", x, y); }
void driftSpark(int32_t x, int32_t y) { note("driftSpark", x, y); }
void weaponItem(int32_t x, int32_t y) { note("weaponItem", x, y); }
void missileItem(int32_t x, int32_t y) { note("missileItem", x, y); }
void homingItem(int32_t x, int32_t y) { note("homingItem", x, y); }
void bombItem(int32_t x, int32_t y) { note("bombItem", x, y); }
void shieldItem(int32_t x, int32_t y) { note("shieldItem", x, y); }
