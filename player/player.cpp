#include "player/player.h"

#include <cstdio>
#include <vector>

#include "engine/little_endian.h"
#include "engine/keyboard.h"
#include "engine/object_list.h"
#include "pc/files.h"

Player* player1 = nullptr;
Player* player2 = nullptr;
Player* parkedPlayer1 = nullptr;
Player* parkedPlayer2 = nullptr;
int32_t playersInvulnerable = 0;
const AnimStep* plainShipAnimations[2] = {};

namespace {

constexpr int32_t kLevelFlightStep = 4;
constexpr int32_t kHandoverWords = 10;

const AnimStep* plainAnimation(int32_t variant) { return plainShipAnimations[variant == 1 ? 1 : 0]; }

}  // namespace

Player::Player(int32_t playerNumber, int32_t shipTypeValue, int32_t variantValue)
    : number(playerNumber), shipType(shipTypeValue), shotLevel(shipTypeValue == 1 ? 5 : 0), variant(variantValue) {
  if (plainAnimation(variant) != nullptr) {
    setAnimation(plainAnimation(variant));
    setAnimStep(kLevelFlightStep);
  }
  objectList.addFrom(0, this);
  setBlinking(1);
  setPosition(0, 240);
}

void Player::update() {
  // Plain flight until the full ship arrives: two pixels a frame on the bound keys, kept on
  // the playfield. A code of 0 reads no key, so a ship without keys stays where it is.
  const auto held = [this](int i) { return keys[static_cast<size_t>(i)] != 0 && keyDown[keys[static_cast<size_t>(i)]] != 0; };
  if (held(0) && y > 16) moveBy(0, -2);
  if (held(1) && y < 184) moveBy(0, 2);
  if (held(2) && x > 16) moveBy(-2, 0);
  if (held(3) && x < 304) moveBy(2, 0);
}

void Player::hit() { ++touches; }

void Player::setKeys(uint8_t up, uint8_t down, uint8_t left, uint8_t right, uint8_t fire, uint8_t bomb) {
  keys = {up, down, left, right, fire, bomb};
}

void Player::loadState(const std::string& path) {
  std::vector<uint8_t> bytes;
  const int error = pc::readFile(path, bytes, kHandoverWords * 4);
  int32_t* fields[kHandoverWords] = {&shipType,         &shotLevel,        &spreadLevel,    &mainWeapon,  &sideWeapon,
                                     &homingMissileLevel, &homingLaserLevel, &arcMissileLevel, &shieldState, &variant};
  const size_t whole = bytes.size() / 4;
  for (size_t i = 0; i < whole; ++i) *fields[i] = static_cast<int32_t>(readLittle32(bytes.data() + i * 4));
  if (error != 0 || whole < kHandoverWords)
    std::fprintf(stderr, "%s is missing or short: player %d keeps a new ship's weapons\n", path.c_str(),
                 static_cast<int>(number));
  if (variant != 0 && variant != 1) variant = 0;
  if (plainAnimation(variant) != nullptr) {
    setAnimation(plainAnimation(variant));
    setAnimStep(kLevelFlightStep);
  }
}

bool Player::saveState(const std::string& path) const {
  const int32_t fields[kHandoverWords] = {shipType,         shotLevel,        spreadLevel,    mainWeapon,  sideWeapon,
                                          homingMissileLevel, homingLaserLevel, arcMissileLevel, shieldState, variant};
  std::vector<uint8_t> bytes(kHandoverWords * 4);
  for (size_t i = 0; i < kHandoverWords; ++i) writeLittle32(bytes.data() + i * 4, static_cast<uint32_t>(fields[i]));
  return pc::saveFileAtomically(path, bytes) == 0;
}
