/*
 * Three kinds of stage-2 ground object. Scenery goes only into the object list from slot 300. It
 * is never in the target table, so shots and ships pass through it, and it frees itself once it
 * leaves the area. Structures get a still frame from a variant table and take target slot variant
 * + 98, so each variant has its own slot. Structures and vehicles are both moved down by the map's
 * scroll every frame. They leave through removeEnemy, either when they scroll out or when their
 * hit points reach zero.
 */
#include "sortie2/ground_enemies.h"

#include <iterator>

#include "effects/death_effects.h"
#include "enemies/enemy_rules.h"
#include "engine/object_list.h"
#include "engine/tile_map.h"
#include "frames/stage2ground.h"
#include "pc/dos.h"

using namespace frames::stage2ground;

namespace {
constexpr int32_t kSceneryFirstSlot = 300;
// addAt's n for a variant: the list slots from 348 + variant.
constexpr int32_t kStructureSlotBase = 98;

// Indexed by variant − 2: variant 2 gives structure2 and variant 27 gives structure27, the last of
// the 26 entries.
const Frame* const kStructureFrames[] = {
    &structure2,  &structure3,  &structure4,  &structure5,  &structure6,  &structure7,  &structure8,
    &structure9,  &structure10, &structure11, &structure12, &structure13, &structure14, &structure15,
    &structure16, &structure17, &structure18, &structure19, &structure20, &structure21, &structure22,
    &structure23, &structure24, &structure25, &structure26, &structure27};
// Keeps the table's length tied to the variant range, so a new variant without a frame fails to
// compile.
static_assert(std::size(kStructureFrames) == kLastStructureVariant - kFirstStructureVariant + 1);
}  // namespace

const Frame* structureFrame(int32_t variant) {
  // Out-of-range kinds return null, so GroundStructure::place refuses them before anything is set
  // or listed.
  if (variant < kFirstStructureVariant || variant > kLastStructureVariant) return nullptr;
  return kStructureFrames[variant - kFirstStructureVariant];
}

bool Scenery::place(int32_t atX, int32_t atY) {
  setAnimation(sceneryDrift);
  setPosition(atX, atY);
  setShadow(0);
  // addFrom searches from slot 300 and gives 0 when no slot is free. place then reports failure.
  return objectList.addFrom(kSceneryFirstSlot, this) != 0;
}

void Scenery::update() {
  if (!outsideArea(*this)) return;
  objectList.remove(this);
  // Not in the target table, so it needs only the object-list removal before deletion.
  delete this;
}

bool GroundStructure::place(int32_t atX, int32_t atY, int32_t kind) {
  const Frame* still = structureFrame(kind);
  if (!still) return false;
  variant = kind;
  setAnimated(0);
  setFrame(still);
  setPosition(atX, atY);
  setShadow(0);
  setHitPoints(700);
  // A structure that finds no slot is not kept half-made: it is never listed, so nothing else
  // would ever free it.
  return targetTable.addAt(variant + kStructureSlotBase, this) != 0;
}

void GroundStructure::update() {
  // Rides the terrain: it moves down by exactly what the map scrolled this frame.
  moveBy(0, tileMap.scrolled);
  if (outsideArea(*this)) removeEnemy(this);
}

void GroundStructure::hit(int32_t damage) {
  hitPoints -= damage;
  if (hitPoints > 0) return;
  debrisChunks(x, y, 5);
  explosionC(x, y, 0, 1);
  for (int32_t i = 0; i < 3; ++i) {
    // dosRand() % 21 is 0 … 20, so each offset is −10 … 10 pixels around the centre.
    const int32_t r = dosRand() % 21 - 10;
    const int32_t s = dosRand() % 21 - 10;
    explosionC(x + r, y + s, 0, 0);
  }
  removeEnemy(this);
}

bool GroundVehicle::place(int32_t atX, int32_t atY) {
  setAnimation(vehicleRun);
  setPosition(atX, atY);
  setShadow(0);
  setHitPoints(200);
  // Vehicles go in through addHigh rather than a fixed slot; 0 there means no slot, and place
  // fails.
  return targetTable.addHigh(this) != 0;
}

void GroundVehicle::update() {
  moveBy(0, tileMap.scrolled);
  // A frame in which it rams a ship skips the area check.
  if (rammedShip(*this)) return;
  if (outsideArea(*this)) removeEnemy(this);
}

void GroundVehicle::hit(int32_t damage) {
  hitPoints -= damage;
  if (hitPoints > 0) return;
  debrisChunks(x, y, 5);
  explosionB(x, y, 0, 2);
  removeEnemy(this);
}
