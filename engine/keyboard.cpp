/*
 * Keeps keyDown and keyPressed up to date from each byte read at port 60h in the vector 9 handler,
 * and can log those bytes stamped with the stage progress or replay such a log. install clears
 * both tables and saves the previous vector for restoreKeyboard. Recording and replay share
 * keyLog, whose count is the number of entries written while recording and the number consumed
 * while replaying.
 */
#include "engine/keyboard.h"

#include <cstdio>
#include <vector>

#include "engine/tile_map.h"
#include "pc/files.h"
#include "pc/interrupts.h"
#include "pc/ports.h"
#include "pc/scan_codes.h"

KeyTable keyDown;
KeyTable keyPressed;
KeyLog keyLog;

namespace {

InterruptHandler savedKeyboardVector = nullptr;

// A break code (prefixes E0h and E1h included) clears its key; a make code latches the press
// only when the key was not already held, so typematic repeats latch once.
void applyKeyByte(uint8_t b) {
  if (b >= scan::kBreakBit) {
    keyDown[b - scan::kBreakBit] = 0;
  } else {
    if (keyDown[b] == 0) keyPressed[b] = 1;
    keyDown[b] = 1;
  }
}

void acknowledge() {
  outp(0x20, 0x20);
  outp(0xA0, 0x20);
}

void install(InterruptHandler handler) {
  keyDown.clear();
  keyPressed.clear();
  // Saved before the new handler goes in, so restoreKeyboard puts back whatever was there before.
  savedKeyboardVector = getVector(9);
  setVector(9, handler);
}

}  // namespace

void keyboardIsr() {
  applyKeyByte(inp(0x60));
  acknowledge();
}

void installKeyboard() { install(keyboardIsr); }

void restoreKeyboard() {
  // Without an earlier install this does nothing.
  if (savedKeyboardVector) setVector(9, savedKeyboardVector);
}

int32_t takeKeyPress(int code) {
  const int32_t pressed = keyPressed[code];
  keyPressed[code] = 0;
  return pressed;
}

void keyboardIsrRecording() {
  const uint8_t b = inp(0x60);
  applyKeyByte(b);
  // Past 10000 entries, bytes still reach the tables but are no longer logged.
  if (keyLog.count < KeyLog::kEntries) {
    keyLog.entries[keyLog.count] = {static_cast<uint32_t>(stageProgress), b};
    ++keyLog.count;
  }
  acknowledge();
}

void installKeyboardRecording() { install(keyboardIsrRecording); }

bool saveKeyRecording(const std::string& fileName) {
  std::printf(" Key Number : %d\n", static_cast<int>(keyLog.count));
  std::vector<uint8_t> bytes;
  bytes.reserve(KeyLog::kEntries * 8);
  // All 10000 entries are written whatever count is, 8 bytes each: progress, then byte, each as 4
  // bytes lowest first. A saved file is therefore always 80000 bytes.
  for (const KeyLogEntry& e : keyLog.entries) {
    for (uint32_t value : {e.stageProgress, e.byte})
      for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
  }
  if (pc::saveFileAtomically(fileName, bytes) != 0) {
    std::fprintf(stderr, "The key recording %s could not be saved\n", fileName.c_str());
    return false;
  }
  return true;
}

bool loadKeyRecording(const std::string& fileName) {
  std::vector<uint8_t> bytes;
  if (const int error = pc::readFile(fileName, bytes, KeyLog::kEntries * 8); error != 0) {
    std::fprintf(stderr, "The key recording %s could not be opened (%s)\n", fileName.c_str(),
                 pc::fileErrorText(error).c_str());
    return false;
  }
  bytes.resize(KeyLog::kEntries * 8, 0);  // a short file: the rest is empty
  const auto word = [&bytes](size_t at) {
    return uint32_t{bytes[at]} | (uint32_t{bytes[at + 1]} << 8) | (uint32_t{bytes[at + 2]} << 16) |
           (uint32_t{bytes[at + 3]} << 24);
  };
  // count is left as it is; replay consumes entries from there.
  for (uint32_t i = 0; i < KeyLog::kEntries; ++i) keyLog.entries[i] = {word(i * 8), word(i * 8 + 4)};
  return true;
}

void replayRecordedKeys() {
  // Applies, in log order, every entry stamped with the current progress. An entry stamped
  // otherwise holds replay there until the progress equals its stamp.
  while (keyLog.count < KeyLog::kEntries &&
         keyLog.entries[keyLog.count].stageProgress == static_cast<uint32_t>(stageProgress)) {
    const uint32_t b = keyLog.entries[keyLog.count].byte;
    if (b <= 0xFF) applyKeyByte(static_cast<uint8_t>(b));  // a damaged file's larger values are skipped
    ++keyLog.count;
  }
}
