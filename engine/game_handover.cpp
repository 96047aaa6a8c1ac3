/*
 * Converts between the 28-byte hand-over layout and GameHandover, reads the file from a folder,
 * and moves the values into and out of the credits, HUD counters and scores. Decode and encode
 * share one word order: credits, then lives, bombs and score of player 1, then the same three for
 * player 2.
 */
#include "engine/game_handover.h"

#include <algorithm>
#include <cerrno>

#include "engine/credits.h"
#include "engine/hud.h"
#include "formats/little_endian.h"
#include "pc/file_messages.h"
#include "pc/files.h"

GameHandover decodeGameHandover(std::span<const uint8_t> bytes) {
  int32_t words[7] = {};
  // Words past the end of a shorter span stay 0; the (i + 1) * 4 bound keeps every read inside it.
  for (size_t i = 0; i < 7 && (i + 1) * 4 <= bytes.size(); ++i)
    words[i] = std::clamp(static_cast<int32_t>(readLittle32(bytes.data() + i * 4)), 0, kGameHandoverMost);
  GameHandover handover;
  handover.credits = words[0];
  for (int p = 0; p < 2; ++p) {
    handover.lives[p] = words[1 + p * 3];
    handover.bombs[p] = words[2 + p * 3];
    handover.scores[p] = words[3 + p * 3];
  }
  return handover;
}

std::vector<uint8_t> encodeGameHandover(const GameHandover& handover, char stage) {
  // 29 bytes with a stage byte, 28 without.
  std::vector<uint8_t> bytes(kGameHandoverSize + (stage != 0 ? 1 : 0));
  const int32_t words[7] = {handover.credits,  handover.lives[0], handover.bombs[0], handover.scores[0],
                            handover.lives[1], handover.bombs[1], handover.scores[1]};
  // A negative value is written as its two's-complement bits; decoding would clamp it to 0.
  for (size_t i = 0; i < 7; ++i) writeLittle32(bytes.data() + i * 4, static_cast<uint32_t>(words[i]));
  if (stage != 0) bytes[kGameHandoverSize] = static_cast<uint8_t>(stage);
  return bytes;
}

bool readGameHandover(const std::string& directory, GameHandover& handover, std::string& why) {
  const std::string path = directory + kGameHandoverName;
  std::vector<uint8_t> bytes;
  // A missing file is not reported here: it falls through to the length check below.
  if (const int failure = pc::readFile(path, bytes, kGameHandoverSize); failure != 0 && failure != ENOENT) {
    why = pc::fileMessage(path, "read", failure);
    return false;
  }
  if (bytes.size() < kGameHandoverSize) {
    const std::string folder = pc::missingFolderMessage(path);
    // A non-empty folder message is given in place of the generic missing-file text.
    why = !folder.empty() ? folder : pc::fullPath(path) + " is missing or too short: start the game with pelk";
    return false;
  }
  handover = decodeGameHandover(bytes);
  return true;
}

void applyGameHandover(const GameHandover& handover) {
  credits = handover.credits;
  p1LifeCounter.setCount(handover.lives[0]);
  p1BombCounter.setCount(handover.bombs[0]);
  p1Score = handover.scores[0];
  p2LifeCounter.setCount(handover.lives[1]);
  p2BombCounter.setCount(handover.bombs[1]);
  p2Score = handover.scores[1];
}

GameHandover collectGameHandover() {
  GameHandover handover;
  handover.credits = credits;
  handover.lives[0] = p1LifeCounter.count;
  handover.bombs[0] = p1BombCounter.count;
  handover.scores[0] = p1Score;
  handover.lives[1] = p2LifeCounter.count;
  handover.bombs[1] = p2BombCounter.count;
  handover.scores[1] = p2Score;
  return handover;
}

bool deleteHandoverFiles(const std::string& directory, std::string& why) {
  why.clear();
  for (const char* name : {kPlayer1HandoverName, kPlayer2HandoverName, kGameHandoverName}) {
    const int error = pc::deleteFile(directory + name);
    // The empty check keeps only the first failure's message.
    if (error != 0 && error != ENOENT && why.empty()) why = pc::fileMessage(directory + name, "deleted", error);
  }
  return why.empty();
}
