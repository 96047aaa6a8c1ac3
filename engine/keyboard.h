// The game's keyboard handler and its two tables: which keys are held, and which were newly
// pressed since their reader last took the press.
#pragma once
#include <cstdint>
#include <string>

#include "engine/key_table.h"

extern KeyTable keyDown;
extern KeyTable keyPressed;

void keyboardIsr();
void installKeyboard();
void restoreKeyboard();
// Returns whether the key was newly pressed and clears the latch; a code outside 0-127 gives 0.
int32_t takeKeyPress(int code);

// The key recorder: logs raw keyboard bytes stamped with the stage progress and replays them.
struct KeyLogEntry {
  uint32_t stageProgress;
  uint32_t byte;
};
struct KeyLog {
  static constexpr uint32_t kEntries = 10000;
  uint32_t count = 0;
  KeyLogEntry entries[kEntries]{};
};
extern KeyLog keyLog;

void keyboardIsrRecording();
void installKeyboardRecording();
// Both return false (after saying why on stderr) when the file could not be written or read.
bool saveKeyRecording(const std::string& fileName);
bool loadKeyRecording(const std::string& fileName);
void replayRecordedKeys();
