// The hand-over files' readers on any bytes: "$$i.$$$" gives every word within 0 to the most a
// hand-over holds (none negative, none that a stage's points could carry past int32) and survives a
// write and a read; a ship's "$$1.$$$" reads whole words only, and once clamped every field is
// in the range the game itself writes, and stays so through a write and a read.
#include <cstdint>
#include <span>

#include "engine/game_handover.h"
#include "player/player_handover.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

bool same(const GameHandover& a, const GameHandover& b) {
  return a.credits == b.credits && a.lives[0] == b.lives[0] && a.lives[1] == b.lives[1] && a.bombs[0] == b.bombs[0] &&
         a.bombs[1] == b.bombs[1] && a.scores[0] == b.scores[0] && a.scores[1] == b.scores[1];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  if (size >= kGameHandoverSize) {
    const GameHandover game = decodeGameHandover(bytes);
    const auto inRange = [](int32_t v) { return v >= 0 && v <= kGameHandoverMost; };
    check(inRange(game.credits));
    for (int p = 0; p < 2; ++p) check(inRange(game.lives[p]) && inRange(game.bombs[p]) && inRange(game.scores[p]));
    const std::vector<uint8_t> written = encodeGameHandover(game, size % 2 ? '2' : 0);
    check(written.size() == kGameHandoverSize + (size % 2 ? 1 : 0));
    check(same(decodeGameHandover(written), game));
  }

  PlayerHandover ship;
  const size_t words = decodePlayerHandover(bytes, ship);
  check(words == std::min(size / 4, kPlayerHandoverWords));
  clampPlayerHandover(ship);
  PlayerHandover again;
  check(decodePlayerHandover(encodePlayerHandover(ship), again) == kPlayerHandoverWords);
  clampPlayerHandover(again);
  const auto fields = [](const PlayerHandover& s) {
    return std::array<int32_t, 10>{
        s.shipType,           s.shotLevel,        s.spreadLevel,     s.mainWeapon,  s.sideWeapon,
        s.homingMissileLevel, s.homingLaserLevel, s.arcMissileLevel, s.shieldState, s.variant};
  };
  check(fields(again) == fields(ship));  // a clamped record is already in range
  return 0;
}
