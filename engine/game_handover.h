// The hand-over file "$$i.$$$": credits, then the lives, bombs and score of each player, and,
// when a stage program writes it after a clear, one byte naming the stage. The per-player files
// "$$1.$$$" and "$$2.$$$" belong to the ship (Player::loadState, saveState).
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr char kGameHandoverName[] = "$$i.$$$";
inline constexpr char kPlayer1HandoverName[] = "$$1.$$$";
inline constexpr char kPlayer2HandoverName[] = "$$2.$$$";
constexpr size_t kGameHandoverSize = 28;

struct GameHandover {
  int32_t credits = 0;
  int32_t lives[2] = {};
  int32_t bombs[2] = {};
  int32_t scores[2] = {};
};

// The most any of the seven words may hold: far past what a game reaches, and far enough below
// the int32 limit that the points, lives and bombs a stage adds never overflow it.
constexpr int32_t kGameHandoverMost = 999'999'999;

// The seven words of at least 28 bytes; every value below 0 becomes 0, so lives and credits
// always run out and a score never indexes a glyph it has not, and every value above
// kGameHandoverMost becomes kGameHandoverMost.
GameHandover decodeGameHandover(std::span<const uint8_t> bytes);
// The seven words, and the stage's digit when `stage` is not 0.
std::vector<uint8_t> encodeGameHandover(const GameHandover& handover, char stage);

// False, with the reason in `why`, when the file is missing or shorter than 28 bytes.
bool readGameHandover(const std::string& directory, GameHandover& handover, std::string& why);

// Into credits, the HUD counters and the scores; and back.
void applyGameHandover(const GameHandover& handover);
GameHandover collectGameHandover();

// The stage program's start-up deletes all three, "$$1.$$$", "$$2.$$$", "$$i.$$$" in that
// order; a missing file is no failure. Any other failure (a read-only folder) is: false, with
// the reason in `why`, after trying the rest. A stage played on with files it could not delete
// would lose its clear at the end, when the hand-over cannot be written either.
bool deleteHandoverFiles(const std::string& directory, std::string& why);
