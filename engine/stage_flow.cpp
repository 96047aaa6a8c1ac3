/*
 * Holds the state the stage flow shares and the steps the stage mains call: frame pacing against
 * tickCount, restarting the digitised music, reading and checking the stage palette, switching
 * video modes through the video BIOS, and the failing exit. loadStagePalette builds on
 * readStagePalette, and requireStagePalette only checks the entry's size.
 */
#include "engine/stage_flow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/archive.h"
#include "engine/palette.h"
#include "engine/sound_bank.h"
#include "engine/sound_startup.h"
#include "engine/video.h"
#include "pc/bios.h"
#include "pc/dos.h"
#include "pc/file_messages.h"
#include "pc/interrupts.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/soundkit.h"

int32_t stageCleared = 0;
int32_t musicStartTick = 0;
uint8_t stagePalettes[3][768] = {};
int32_t medalCounts[4] = {};

void waitFramePeriod(int32_t start, int32_t period) {
  // A frame that touches no port costs the stand-in PC no time: with no period the game would
  // run frame after frame at one instant, with no tick, key or close ever served. Such a frame
  // waits for whatever falls due next instead (the next tick at the latest).
  if (period <= 0) {
    idle();
    return;
  }
  // Unsigned sums, then a signed view: with start -16 and period 32, tickCount -16 leaves 32 and
  // keeps waiting, and after the wrap tickCount 16 leaves 0 and the wait ends.
  while (static_cast<int32_t>(static_cast<uint32_t>(start) + static_cast<uint32_t>(period) -
                              static_cast<uint32_t>(tickCount)) > 0)
    idle();
}

void keepDigitisedMusic(const Config& config, int32_t interval) {
  const auto since = static_cast<int32_t>(static_cast<uint32_t>(tickCount) - static_cast<uint32_t>(musicStartTick));
  if (config.musicDevice != 1 || since <= interval) return;
  for (int32_t voice = 0; voice < 4; ++voice) soundBank.playOn(musicSampleId, voice);
  // The next interval counts from the tick of this check, not from the tick the restart was due,
  // so a late check pushes later restarts back by as much.
  musicStartTick = tickCount;
}

void seedRandomFromClock() { dosSrand(static_cast<uint32_t>(dosTime())); }

bool readStagePalette(const char* name) {
  const int32_t entry = openArchiveEntry(name);
  if (entry < 0) return false;
  for (int i = 0; i < 768; ++i) {
    // A short entry reads -1 past its end: those components stay black.
    const int32_t byte = getArchiveByte(entry);
    // Only the low six bits are kept, the range 0-63 of a VGA DAC component.
    const int component = byte < 0 ? 0 : byte & 63;
    stagePalettes[0][i] = static_cast<uint8_t>(component);
    // The brighter copy is 2 up, clamped at 63, and the darker 2 down, clamped at 0: 62 gives 63
    // and 60.
    stagePalettes[1][i] = static_cast<uint8_t>(std::min(component + 2, 63));
    stagePalettes[2][i] = static_cast<uint8_t>(std::max(component - 2, 0));
  }
  return true;
}

bool requireStagePalette(const char* name, const char* archive, std::string& why) {
  constexpr uint32_t kComponents = 768;
  const int32_t entry = openArchiveEntry(name);
  const uint32_t size = entry < 0 ? 0 : archiveEntrySize(entry);
  // A longer entry passes too, since only its first 768 bytes are read.
  if (size >= kComponents) return true;
  why = std::string("The stage palette ") + name +
        (entry < 0 ? " is missing from " : " holds " + std::to_string(size) + " of its 768 bytes in ") + archive;
  return false;
}

void loadStagePalette(const char* name, bool darkBlue) {
  if (!readStagePalette(name)) return;
  palette.setTarget(stagePalettes[0]);
  if (darkBlue) palette.fillColorRange(0, 256, 0, 0, 30);
}

void fadeShownColoursToBlack() {
  uint8_t shown[768] = {};
  Registers r;
  // Function 1017h reads DAC registers: BX is the first, 0, CX the count, 256, and the buffer
  // takes 3 bytes each.
  r.eax = 0x1017;
  r.ebx = 0;
  r.ecx = 256;
  r.buffer = shown;
  callVideoBios(r);
  // The fade starts from the colours just read, so it begins at what the screen really shows.
  palette.setColors(shown);
  palette.fillTargetRange(0, 256, 0, 0, 0);
  palette.fadeToTarget(0);
}

void setStageVideoMode() {
  Registers r;
  r.eax = 0x13;
  callVideoBios(r);
  setMode256();
  setLineWidth(256);
}

void setTextVideoMode() {
  Registers r;
  r.eax = 0x03;
  callVideoBios(r);
}

void flushTypeAhead() { std::memcpy(linear(pc::kBiosKeyboardTail), linear(pc::kBiosKeyboardHead), 2); }

void failStartUp(const std::string& message) {
  // Exactly one trailing newline is cut before the message is passed on.
  const bool endsLine = !message.empty() && message.back() == '\n';
  pc::sayProblem(endsLine ? message.substr(0, message.size() - 1) : message);
  // The message is flushed out before the program ends.
  std::fflush(stderr);
  endProgram(1);
}
