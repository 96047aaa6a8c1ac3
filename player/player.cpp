/*
 * Runs one player's ship each frame. The respawn countdown, shield arrival and death come first
 * and may end the frame early; after them come controls, movement, main weapon, side weapon and
 * bomb. Mouse and joystick input is written into the shared key tables under the ship's bound
 * codes, so movement and firing read every controller only through held and pressed. The collect
 * operations raise weapon levels. loseLife restores the starting weapons and parks the ship once
 * its lives run out.
 */
#include "player/player.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "effects/death_effects.h"
#include "engine/back_buffer.h"
#include "engine/hud.h"
#include "engine/joystick.h"
#include "engine/keyboard.h"
#include "engine/mouse.h"
#include "engine/object_list.h"
#include "engine/sound_bank.h"
#include "pc/dos.h"
#include "pc/file_messages.h"
#include "pc/files.h"
#include "player/player_handover.h"
#include "player/ship_art.h"
#include "player/ship_build.h"
#include "player/ship_sounds.h"
#include "player/shots.h"

namespace {

// Indices into keys, in the order setKeys takes its codes.
enum Key { kUp, kDown, kLeft, kRight, kFire, kBomb };

// Bank steps run 0-8, left to right. move steps them toward 0 or 8 while steering, and back to
// this level step once sideways input stops.
constexpr int32_t kLevelBank = 4;
constexpr int32_t kBankTurn = 4;  // a bank step changes on this frame of the step
constexpr int32_t kParkedX = 0;
constexpr int32_t kParkedY = 240;
constexpr int32_t kAppearY = 160;
constexpr int32_t kWaiting = 90;  // above this the ship waits below the screen

// Ship 2's volleys by shot level: x offset, direction, damage.
struct Volley {
  int32_t dx, direction, damage;
};
struct VolleyPattern {
  int32_t count;
  Volley shots[6];
};
// Indexed by shotLevel held to 0-5. Level 3, for example, fires four shots: two straight ones 6
// pixels either side at damage 15, and two at directions 2 and 22 at damage 10. Only count entries
// are read.
constexpr VolleyPattern kVolleys[6] = {
    {1, {{0, 0, 20}}},
    {2, {{-6, 0, 15}, {6, 0, 15}}},
    {3, {{0, 0, 20}, {0, 2, 10}, {0, 22, 10}}},
    {4, {{-6, 0, 15}, {6, 0, 15}, {0, 2, 10}, {0, 22, 10}}},
    {5, {{0, 0, 15}, {0, 1, 10}, {0, 2, 10}, {0, 22, 10}, {0, 23, 10}}},
    {6, {{-6, 0, 15}, {6, 0, 15}, {0, 2, 10}, {0, 3, 10}, {0, 21, 10}, {0, 22, 10}}},
};

// Code 0 is no key at all: it is never held or pressed, and nothing is written for it.
int32_t held(int32_t code) { return code == 0 ? 0 : keyDown[code]; }
int32_t pressed(int32_t code) { return code == 0 ? 0 : takeKeyPress(code); }
void setKey(KeyTable& table, int32_t code, int32_t value) {
  if (code != 0) table[code] = static_cast<uint8_t>(value);
}

int32_t randomOffset() { return dosRand() % 31 - 15; }

// Used as friction: a speed of 4 reaches 0 in four frames.
int32_t towardZero(int32_t v) { return v > 0 ? v - 1 : v < 0 ? v + 1 : 0; }

}  // namespace

Player::Player(int32_t number, int32_t type, int32_t look)
    : playerNumber(number), shipType(type), shotLevel(type == 1 ? 5 : 0), variant(look) {
  setAnimation(shipArt.plain[variant]);
  arcMissileLauncher.setPower(50);
  arcMissileLauncher.setLevel(1);
  homingMissileLauncher.setPower(30);
  homingMissileLauncher.setLevel(1);
  homingLaserLauncher.setPower(50);
  homingLaserLauncher.setLevel(1);
  objectList.addFrom(0, this);
  setBlinking(1);
  setPosition(kParkedX, kParkedY);
  // Its shadow flag is the profile's for every new object: off where the list has no blink
  // pass, so the ship steps its blink while drawing.
}

void Player::setKeys(int32_t up, int32_t down, int32_t left, int32_t right, int32_t fire, int32_t bombKey) {
  const int32_t codes[6] = {up, down, left, right, fire, bombKey};
  std::copy(std::begin(codes), std::end(codes), keys);
}

int32_t Player::respawnX() const { return cameraX + (playerNumber == 2 ? 176 : 80); }

void Player::update() {
  // Respawn timeline from 120. At 99, two effects appear 120 pixels either side of the arrival
  // point. At 90 the ship is placed and its flame listed; above 90 nothing else runs. From 90 down
  // the ship flies but hit cannot start a death, and at 0 it stops blinking.
  if (respawnTimer != 0) {
    --respawnTimer;
    if (respawnTimer == 0) setBlinking(0);
    if (respawnTimer == 99) {
      spawn<RespawnEffectB>(respawnX() - 120, kAppearY);
      spawn<RespawnEffectA>(respawnX() + 120, kAppearY);
    }
    if (respawnTimer == kWaiting) {
      setPosition(respawnX(), kAppearY);
      objectList.add(&exhaustFlame);
    }
    if (respawnTimer > kWaiting) return;
  }
  // Shield arrival: the timer is set back to 50 every frame, after the decrement above, until step
  // reaches 4. Then the shielded images take over at step 3, and the 50 frames count down.
  if (shieldState == 2) {
    respawnTimer = 50;
    if (step == 4) {
      setAnimation(shipArt.shielded[variant]);
      setAnimStep(3);
      shieldState = 1;
    }
  }
  if (deathTimer != 0) {
    dyingFrame();
    return;
  }
  readControls();
  move();
  exhaustFlame.setPosition(x, y + 8);
  fireMainWeapon();
  // Side weapons are fed every frame the key is held, and each launcher rations its own volleys;
  // sideWeapon 2 fires nothing.
  if (held(keys[kFire])) {
    if (sideWeapon == 0) arcMissileLauncher.fire(x, y);
    if (sideWeapon == 1) homingMissileLauncher.fire(x, y + 8);
  }
  HudCounter& bombs = playerNumber == 2 ? p2BombCounter : p1BombCounter;
  // A bomb that finds the list full costs nothing: the next press tries again.
  if (pressed(keys[kBomb]) && bombs.count > 0 && !bomb.active && bomb.detonate(x, y)) {
    bombs.decrement();
    soundBank.playOn(kSoundBombShot, kShipVoice);
  }
}

void Player::dyingFrame() {
  // Death lasts 30 frames: explosions and the boom come on the 25 frames with the timer above 5,
  // and the last 5 only shake the ship.
  if (deathTimer > 5) {
    // The random offsets are drawn x first, then y, explosion by explosion.
    int32_t ox = randomOffset(), oy = randomOffset();
    explosionA(x + ox, y + oy, 0, 0);
    for (int k = 0; k < 2; ++k) {
      ox = randomOffset();
      oy = randomOffset();
      explosionE(x + ox, y + oy, 0, 0);
    }
    ox = randomOffset();
    oy = randomOffset();
    explosionD(x + ox, y + oy, 0, 0);
    particle(x, y);
    wobbleSparks(x, y, 1);
    debrisChunks(x, y, 1);
    soundBank.playOn(kSoundBoom2, kShipVoice);
  }
  // The wreck keeps its speed plus a jitter each way and stays within x 16-304 and y 16-184.
  const int32_t jx = dosRand() % 7 - 3;
  const int32_t jy = dosRand() % 7 - 3;
  moveBy(jx + vx, jy + vy);
  x = std::clamp(x, 16, 304);
  y = std::clamp(y, 16, 184);
  exhaustFlame.setPosition(x, y + 8);
  if (--deathTimer == 0) loseLife();
}

void Player::loseLife() {
  objectList.remove(&exhaustFlame);
  // The item a lost ship leaves: weapons four times in ten, missiles and homing twice, a bomb or
  // a shield once.
  static constexpr void (*kItems[10])(int32_t, int32_t) = {weaponItem,  weaponItem, weaponItem, weaponItem, missileItem,
                                                           missileItem, homingItem, homingItem, bombItem,   shieldItem};
  kItems[dosRand() % 10](x, y);
  spreadLevel = 0;
  shotLevel = shipType == 1 ? 5 : 0;
  arcMissileLauncher.setPower(50);
  arcMissileLauncher.setLevel(1);
  homingMissileLauncher.setPower(30);
  homingMissileLauncher.setLevel(1);
  homingLaserLauncher.setPower(100);
  homingLaserLauncher.setLevel(1);
  setPosition(kParkedX, kParkedY);
  soundBank.playOn(kSoundBoom2, kShipVoice);
  respawnTimer = 120;
  HudCounter& lives = playerNumber == 2 ? p2LifeCounter : p1LifeCounter;
  HudCounter& bombs = playerNumber == 2 ? p2BombCounter : p1BombCounter;
  lives.decrement();
  // Each new life starts with two bombs. With no lives left the count is cleared, the ship leaves
  // the object list and moves from the player pointer to the parked one, so playerPresent becomes
  // false for it.
  bombs.setCount(2);
  if (lives.count != 0) return;
  bombs.setCount(0);
  objectList.remove(this);
  (playerNumber == 2 ? parkedPlayer2 : parkedPlayer1) = this;
  (playerNumber == 2 ? player2 : player1) = nullptr;
}

void Player::readControls() {
  movingX = movingY = 0;
  // Mouse and joystick are turned into writes to keyDown and keyPressed under the bound codes, so
  // the rest of the ship reads one kind of input.
  if (controller != 2 && controller != 3) return;  // the keyboard handler keeps the tables
  int32_t right, left, down, up, fireHeld, bombHeld;
  if (controller == 2) {
    const int32_t mx = mouse.getX(), my = mouse.getY();
    // The mouse is put back at (160, 100) at the end of each call, so its offset from there is
    // this frame's motion; any motion at all steers.
    right = mx > 160;
    left = mx < 160;
    down = my > 100;
    up = my < 100;
    fireHeld = mouse.leftDown;
    bombHeld = mouse.rightDown;
  } else {
    const int32_t ax = joystickAxisX(), ay = joystickAxisY();
    right = ax > joystickCentreX + 50;
    left = ax < joystickCentreX - 50;
    down = ay > joystickCentreY + 50;
    up = ay < joystickCentreY - 50;
    fireHeld = joystickButtonA();
    bombHeld = joystickButtonB();
  }
  setKey(keyDown, keys[kUp], up);
  setKey(keyDown, keys[kDown], down);
  setKey(keyDown, keys[kLeft], left);
  setKey(keyDown, keys[kRight], right);
  // Holding the fire button counts up and latches a fresh press on the 4th frame of holding,
  // then on every 3rd.
  if (fireHeld) {
    setKey(keyDown, keys[kFire], held(keys[kFire]) + 1);
    if (held(keys[kFire]) == 4) {
      setKey(keyPressed, keys[kFire], 1);
      setKey(keyDown, keys[kFire], 1);
    }
  } else {
    setKey(keyPressed, keys[kFire], 0);
    setKey(keyDown, keys[kFire], 0);
  }
  // A bomb press is set on every frame the button is down; bomb.active stops a second bomb while
  // one is out.
  setKey(keyPressed, keys[kBomb], bombHeld ? 1 : 0);
  setKey(keyDown, keys[kBomb], bombHeld ? 1 : 0);
  if (controller == 2) mouse.setPosition(160, 100);
}

void Player::move() {
  const bool byOne = shipSwitches().cameraStep == CameraStep::byOne;
  if (held(keys[kLeft]) && x > 16) {
    movingX = 1;
    // Speed changes by 2 a frame up to maxSpeed, so from rest it goes 0, -2, -4.
    if (vx > -maxSpeed) vx -= 2;
    if (byOne) {
      if (cameraX > 0) --cameraX;
    } else {
      cameraX = std::max(cameraX - 2, 0);
    }
    if (stepTicks == kBankTurn && step > 0) setAnimStep(step - 1);
  }
  if (held(keys[kRight]) && x < 304) {
    movingX = 1;
    if (vx < maxSpeed) vx += 2;
    if (byOne) {
      if (cameraX < 63) ++cameraX;
    } else {
      cameraX = std::min(cameraX + 2, 63);
    }
    if (stepTicks == kBankTurn && step < 8) setAnimStep(step + 1);
  }
  if (held(keys[kUp]) && y > 16) {
    movingY = 1;
    if (vy > -maxSpeed) vy -= 2;
  }
  if (held(keys[kDown]) && y < 184) {
    movingY = 1;
    if (vy < maxSpeed) vy += 2;
  }
  if (!movingX) {
    if (stepTicks == kBankTurn) {
      if (step > kLevelBank)
        setAnimStep(step - 1);
      else if (step < kLevelBank)
        setAnimStep(step + 1);
    }
    vx = towardZero(vx);
  }
  if (!movingY) vy = towardZero(vy);

  moveBy(vx, vy);
  // Only sideways is the ship held inside the window: the acceleration tests above keep it
  // near 16 and 184, and what speed is left may carry it a few pixels past.
  const int32_t left = shipWindowLeft();
  // With a camera of 63, the window is x 63-287 in half-camera mode and 79-303 otherwise.
  x = std::clamp(x, left, left + kShipWindowWidth);
}

int32_t shipWindowLeft() {
  return shipSwitches().shipWindow == ShipWindow::halfCamera ? cameraX / 2 + 32 : cameraX + 16;
}

void Player::fireMainWeapon() {
  const int32_t fire = keys[kFire];
  if (shipType == 1 && mainWeapon == 0) {
    // Ship 1 shots: a press starts a burst of shotLevel shots, one every second frame. At level 5
    // the counter runs 10 to 1 and fires on 10, 8, 6, 4 and 2.
    if (pressed(fire)) fireCounter = 2 * shotLevel;
    if (fireCounter != 0) {
      if (fireCounter % 2 == 0) spawn<VulcanShot>(x, y, spreadLevel, playerNumber);
      --fireCounter;
    }
  } else if (shipType == 1) {
    if (pressed(fire)) {
      // Ship 1 laser: a press launches the homing lasers, and two straight shots follow on counter
      // values 6 and 3.
      homingLaserLauncher.fire(x, y + 8, playerNumber);
      fireCounter = 6;
    }
    if (fireCounter != 0) {
      if (fireCounter % 3 == 0) spawn<StraightShot>(x, y, 20, playerNumber);
      --fireCounter;
    }
  } else if (mainWeapon == 0) {
    // The press is taken first, so a held key cannot swallow a fresh one.
    const bool fresh = pressed(fire) != 0;
    // A held key restarts only after the counter runs out, so a cycle is 33 frames: volleys on 33,
    // 30, 27, 24 and 21, then 20 quiet frames.
    if (fresh || (held(fire) && fireCounter == 0)) fireCounter = 33;
    if (fireCounter != 0) {
      if (fireCounter % 3 == 0 && fireCounter > 20) {
        const VolleyPattern& volley = kVolleys[std::clamp(shotLevel, 0, 5)];
        for (int32_t i = 0; i < volley.count; ++i) {
          const Volley& v = volley.shots[i];
          spawn<AngledShot>(x + v.dx, y, v.direction, v.damage, playerNumber);
        }
      }
      --fireCounter;
    }
  } else if (held(fire)) {
    laserBeam.fire(x, y, spreadLevel, playerNumber);
  }
}

void Player::hit() {
  if (shieldState != 0) {
    // A shield takes any hit, protected or not.
    shieldState = 0;
    // The bank step is kept across the image change, so the ship does not snap to level flight.
    const int32_t bank = step;
    setAnimation(shipArt.plain[variant]);
    setAnimStep(bank);
    soundBank.playOn(kSoundBoom2, kShipVoice);
    for (int k = 0; k < 100; ++k) {
      const int32_t ox = randomOffset(), oy = randomOffset();
      particle(x + ox, y + oy);
    }
    respawnTimer = 80;
    setBlinking(1);
    return;
  }
  if (playersInvulnerable == 0 && respawnTimer == 0 && deathTimer == 0) {
    deathTimer = 30;
    setBlinking(1);
  }
}

// Ship 1's first A item switches to the laser, and later ones add homing lasers up to 4. For ship
// 2, the item switches from the beam back to shots without a sound, or else adds a volley pattern
// up to 5.
void Player::collectWeaponA() {
  if (!takingItems()) return;
  if (shipType == 1) {
    if (mainWeapon == 0) {
      mainWeapon = 1;
      soundBank.playOn(kSoundHLaser, kItemVoice);
      return;
    }
    soundBank.playOn(kSoundPowerUp, kItemVoice);
    if (homingLaserLauncher.level < 4) homingLaserLauncher.setLevel(homingLaserLauncher.level + 1);
    return;
  }
  if (mainWeapon == 1) {
    mainWeapon = 0;
    return;
  }
  soundBank.playOn(kSoundPowerUp, kItemVoice);
  shotLevel = std::min(shotLevel + 1, 5);
}

void Player::collectWeaponB() {
  if (!takingItems()) return;
  if (shipType == 1) {
    if (mainWeapon == 1) {
      mainWeapon = 0;
      return;
    }
    soundBank.playOn(kSoundPowerUp, kItemVoice);
    // Four B items take ship 1 from shot level 5 to 13, the top of the range the hand-over clamp
    // allows.
    if (spreadLevel < 4) {
      shotLevel += 2;
      ++spreadLevel;
    }
    return;
  }
  if (mainWeapon == 0) {
    mainWeapon = 1;
    soundBank.playOn(kSoundLaserV, kItemVoice);
    return;
  }
  soundBank.playOn(kSoundPowerUp, kItemVoice);
  spreadLevel = std::min(spreadLevel + 1, 4);
}

void Player::collectMissile() {
  if (!takingItems()) return;
  soundBank.playOn(kSoundMissile, kItemVoice);
  // An item of the other kind only switches weapons; the level rises only when that weapon is
  // already fitted.
  if (sideWeapon != 0)
    sideWeapon = 0;
  else if (arcMissileLauncher.level < 3)
    arcMissileLauncher.setLevel(arcMissileLauncher.level + 1);
}

void Player::collectHoming() {
  if (!takingItems()) return;
  soundBank.playOn(kSoundHMissile, kItemVoice);
  if (sideWeapon != 1)
    sideWeapon = 1;
  else if (homingMissileLauncher.level < 3)
    homingMissileLauncher.setLevel(homingMissileLauncher.level + 1);
}

void Player::collectShield() {
  // Refused while a shield is on or arriving; update then holds the timer at 50 until the arrival
  // animation reaches its step.
  if (!takingItems() || shieldState != 0) return;
  respawnTimer = 80;
  shieldState = 2;
  setAnimation(shipArt.shieldArrival[variant]);
}

PlayerHandover Player::handover() const {
  PlayerHandover state;
  state.shipType = shipType;
  state.shotLevel = shotLevel;
  state.spreadLevel = spreadLevel;
  state.mainWeapon = mainWeapon;
  state.sideWeapon = sideWeapon;
  state.homingMissileLevel = homingMissileLauncher.level;
  state.homingLaserLevel = homingLaserLauncher.level;
  state.arcMissileLevel = arcMissileLauncher.level;
  state.shieldState = shieldState;
  state.variant = variant;
  return state;
}

bool Player::saveState(const std::string& path, std::string& error) const {
  const int failure = pc::saveFileAtomically(path, encodePlayerHandover(handover()));
  if (failure != 0) error = pc::fileMessage(path, "saved", failure);
  return failure == 0;
}

bool Player::loadState(const std::string& path) {
  // Starting from the ship's own values lets it keep any fields that a short file lacks.
  PlayerHandover state = handover();
  std::vector<uint8_t> bytes;
  const int failure = pc::readFile(path, bytes, kPlayerHandoverSize);
  const size_t words = failure == 0 ? decodePlayerHandover(bytes, state) : 0;
  const bool whole = words == kPlayerHandoverWords;
  if (!whole)
    pc::sayProblem((failure != 0 ? pc::fileMessage(path, "read", failure) : pc::fullPath(path) + " is too short") +
                   "; the ship keeps its new values for the rest");
  // Clamped before use, because shipType, variant and the levels index art, volley and launcher
  // tables.
  clampPlayerHandover(state);
  shipType = state.shipType;
  shotLevel = state.shotLevel;
  spreadLevel = state.spreadLevel;
  mainWeapon = state.mainWeapon;
  sideWeapon = state.sideWeapon;
  homingMissileLauncher.setLevel(state.homingMissileLevel);
  homingLaserLauncher.setLevel(state.homingLaserLevel);
  arcMissileLauncher.setLevel(state.arcMissileLevel);
  shieldState = state.shieldState;
  variant = state.variant;
  // A ship that left with a shield gets it back as it arrives.
  if (shieldState != 0) {
    shieldState = 2;
    setAnimation(shipArt.shieldArrival[variant]);
  } else {
    setAnimation(shipArt.plain[variant]);
  }
  return whole;
}
