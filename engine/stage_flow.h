// What every stage program shares about the run of a stage: the flags and palettes the stage
// flow owns, the frame pacing, and the start-up steps that the three stage mains take alike.
#pragma once
#include <cstdint>
#include <string>

#include "engine/config.h"

// Set by the stage's last boss when it dies.
extern int32_t stageCleared;
// The tickCount at the last start of the digitised music (its sound id and the MIDI flag belong
// to the sound start-up, engine/sound_startup.h).
extern int32_t musicStartTick;
// The stage palette, a brighter copy and a darker copy (the bomb's flashes).
extern uint8_t stagePalettes[3][768];
// Player 1's big and small medals, then player 2's: the medals raise them, the tally counts
// them out.
extern int32_t medalCounts[4];

// Busy-waits, polling, until tickCount has moved `period` ticks past `start` (compared as signed
// 32-bit values, so a wrap of the counter does not stall it). A frame that took longer is not
// made up. A period of 0 waits for whatever falls due next on the PC (the next tick at the
// latest): a frame that touched no port would otherwise take no time at all, and no key, tick
// or close would ever be served.
void waitFramePeriod(int32_t start, int32_t period);

// The digitised music loops by being started again: with music device 1, once more than
// `interval` ticks have passed since its last start (compared as a signed 32-bit difference, so
// a wrap of the counter does not stop it), it restarts on voices 0-3 and `musicStartTick` moves.
void keepDigitisedMusic(const Config& config, int32_t interval);

// Seeds the standard generator from the clock, as every stage program does first.
void seedRandomFromClock();

// Reads the palette entry into stagePalettes and makes it the fade target; with `darkBlue` the
// screen shows dark blue, from which the intro fades in, else the shown colours stay. A missing
// entry changes nothing.
void loadStagePalette(const char* name, bool darkBlue);
// Only the reading: the entry into stagePalettes; false, changing nothing, when it is missing.
bool readStagePalette(const char* name);
// The stage palette is required: a missing or short entry would play the whole stage black.
// False, with `why` naming the entry and the archive, unless it holds all 768 components.
bool requireStagePalette(const char* name, const char* archive, std::string& why);

// The colours the screen shows, read back through the video BIOS, fade to black at once.
void fadeShownColoursToBlack();

// Mode 13h retuned to the game's 256-pixel lines.
void setStageVideoMode();
// Back to the 80-column text mode, for a program that ends on the DOS prompt.
void setTextVideoMode();

// Keys typed ahead are dropped: the BIOS ring's tail is set to its head.
void flushTypeAhead();

// Prints the message and ends the program with a failure status.
[[noreturn]] void failStartUp(const std::string& message);
