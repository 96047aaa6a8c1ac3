/*
 * Writes a new game's hand-over files into a folder: a 40-byte ship record for each player, made
 * of the ten little-endian int32 of kNewShips, and then the game record with the credits, lives
 * and bombs a game starts with. The first failed write stops the function with its reason.
 */
#include "launcher/new_game.h"

#include <cstring>
#include <vector>

#include "engine/game_handover.h"
#include "formats/little_endian.h"
#include "pc/file_messages.h"
#include "pc/files.h"

namespace {

// Ship type, shot level, spread level, main weapon, side weapon, the three launcher levels,
// shield, look: what the ship's constructor gives players 1 and 2.
constexpr int32_t kNewShips[2][10] = {{1, 5, 0, 0, 2, 1, 1, 1, 0, 0}, {2, 0, 0, 0, 2, 1, 1, 1, 0, 1}};
constexpr int32_t kCredits = 3;
constexpr int32_t kLives = 3;
constexpr int32_t kBombs = 2;

bool save(const std::string& path, const std::vector<uint8_t>& bytes, std::string& why) {
  // A nonzero error becomes a message naming the path.
  if (const int error = pc::saveFileAtomically(path, bytes); error != 0) {
    why = pc::fileMessage(path, "written", error);
    return false;
  }
  return true;
}

std::vector<uint8_t> shipRecord(int player) {
  std::vector<uint8_t> bytes(40);
  // Value i fills bytes 4i to 4i+3; player is 0 or 1.
  for (size_t i = 0; i < 10; ++i) writeLittle32(bytes.data() + i * 4, static_cast<uint32_t>(kNewShips[player][i]));
  return bytes;
}

}  // namespace

bool writeNewGame(const std::string& directory, int players, std::string& why) {
  // The directory is joined to each name with no separator, so it must end in '/'.
  if (!save(directory + kPlayer1HandoverName, shipRecord(0), why)) return false;
  if (players == 2) {
    if (!save(directory + kPlayer2HandoverName, shipRecord(1), why)) return false;
  } else {
    // This keeps a ship left from an earlier two-player game from being read. Whether the removal
    // succeeds is not checked.
    pc::deleteFile(directory + kPlayer2HandoverName);
  }
  GameHandover game;
  game.credits = kCredits;
  game.lives[0] = kLives;
  game.bombs[0] = kBombs;
  // In a one-player game player 2 gets no lives, though its bombs are still set.
  game.lives[1] = players == 2 ? kLives : 0;
  game.bombs[1] = kBombs;
  return save(directory + kGameHandoverName, encodeGameHandover(game, 0), why);
}
