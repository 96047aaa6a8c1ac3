// The sound kit's interface as the programs call it. Its inner working is the stand-in PC's.
#pragma once
#include <cstdint>

// Timer interrupts counted by the kit's timer (or by a MIDI song's): frames, fades and music
// restarts are paced by it. Written only by interrupt handlers on the game thread.
extern int32_t tickCount;

// The bare tick clock, for when neither sound nor music plays: timer channel 0 at divisor 2125
// (about 561.5 interrupts a second), the BIOS clock kept at its own rate by chaining.
void modInstallTickTimer();
void modRemoveTickTimer();
