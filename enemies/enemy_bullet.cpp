#include "enemies/enemy_bullet.h"

#include "enemies/enemy_rules.h"
#include "engine/back_buffer.h"
#include "engine/object_guard.h"
#include "engine/sound_bank.h"
#include "player/player.h"

namespace {
constexpr int32_t kFirstSlot = 50;
constexpr int32_t kShotSound = 4;  // "eneshot.wav"
constexpr int32_t kShotVoice = 6;
}  // namespace

EnemyBullet* EnemyBullet::spawnMoving(int32_t x, int32_t y, int32_t vx, int32_t vy, const AnimStep* animation) {
  return spawn<EnemyBullet>(x, y, vx, vy, animation);
}

EnemyBullet* EnemyBullet::spawnResting(int32_t x, int32_t y, const AnimStep* animation) {
  return spawn<EnemyBullet>(x, y, animation);
}

EnemyBullet::~EnemyBullet() {
  if constexpr (kObjectGuard) guardBulletMark(listSlot);
}

bool EnemyBullet::place(int32_t atX, int32_t atY, int32_t moveX, int32_t moveY, const AnimStep* table) {
  // A shot that would start outside the visible window is not fired.
  if (!insideWindow(atX, atY)) return false;
  if (!place(atX, atY, table)) return false;
  vx = moveX;
  vy = moveY;
  return true;
}

bool EnemyBullet::place(int32_t atX, int32_t atY, const AnimStep* table) {
  listSlot = objectList.addFrom(kFirstSlot, this);
  if (listSlot == 0) return false;
  enemyBulletSlots[listSlot] = 1;
  setAnimation(table);
  setShadow(0);
  setPosition(atX, atY);
  soundBank.playOn(kShotSound, kShotVoice);
  return true;
}

void EnemyBullet::update() {
  // The animation has already moved the bullet by its step this frame.
  moveBy(vx, vy);
  if (x < -20 || x > 340 || y < -50 || y > 220) {
    enemyBulletSlots[listSlot] = 0;
    objectList.remove(this);
    delete this;
    return;
  }
  // A bullet is not used up by a hit: it flies on and may touch both ships in one frame.
  if (player1 && collidesWith(*player1)) player1->hit();
  if (player2 && collidesWith(*player2)) player2->hit();
}
