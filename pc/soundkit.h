// The sound kit's interface as the programs call it: the "Tiny MOD Player" operations the game
// uses, the two records it plays, and the tick counter. Its inner working is the stand-in PC's:
// eight voices of signed 8-bit samples mixed in the host's audio callback, and the timer that
// drives `tickCount` while no MIDI song does.
#pragma once
#include <cstdint>

// A module as the loader builds it from a MOD file. The kit keeps the one a program starts it
// with but plays no module: the only one any program loads is the empty "null.mod".
struct ModModule {
  uint16_t channels = 0;    // 4, 6 or 8
  uint16_t songLength = 0;  // order entries that are played
  uint8_t order[128] = {};  // pattern number of each song position
  // Pattern n: 64 rows x channels cells of {note 1-84 or 0, sample 0-31, parameter, effect};
  // null beyond the last pattern.
  uint8_t* patterns[128] = {};
  // By sample number 1-31 (entry 0 is never set); null for an empty sample.
  int8_t* sampleData[32] = {};
  int8_t* sampleEnd[32] = {};   // where playing stops or loops
  int8_t* sampleLoop[32] = {};  // where playing goes on after the end; the end when it does not loop
  uint8_t volume[32] = {};      // 0-64
};

// A sample as the loader builds it from a WAV file: one block, the data right after the record.
struct ModSample {
  uint16_t period = 0;  // 3579364 / sample rate: the kit plays it at 3579364 / period Hz
  uint16_t volume = 64;
  uint32_t length = 0;  // bytes
  int8_t* data = nullptr;
};

// Timer interrupts counted by the kit's timer (or by a MIDI song's): frames, fades and music
// restarts are paced by it. Written only by interrupt handlers on the game thread.
extern int32_t tickCount;

// Starts the kit on the Sound Blaster at port, irq and dma: 0 started, -1 failed (no card
// answers there). Unpolled, the kit runs its own tick timer, and it does so even when the
// card does not answer, so a program paced by `tickCount` never waits for ever.
int32_t modStart(ModModule* module, int32_t voices, int32_t rate, uint16_t port, uint8_t irq, uint8_t dma,
                 int32_t polled);
// Ends what `modStart` began: every voice falls silent, the kit's timer is removed. Harmless
// twice or without a start.
void modStop();
// The MIDI timer's call: mixes what is due. Ours mixes in the audio callback, so it has
// nothing to do.
void modPoll();
// Plays `sample` once from its start on voice 0-7, replacing what the voice played.
void modPlaySample(int32_t voice, ModSample* sample);
// Voice volume 0-63 (64 is full scale); applies at once, also to a sound already playing.
void modSetVoiceVolume(int32_t voice, int32_t volume);

// The bare tick clock, for when neither sound nor music plays: timer channel 0 at divisor 2125
// (about 561.5 interrupts a second), the BIOS clock kept at its own rate by chaining.
void modInstallTickTimer();
void modRemoveTickTimer();

// 0 with the card's port, IRQ and DMA filled in when a Sound Blaster answers; -1, leaving them
// untouched, when none does.
int32_t modDetectBlaster(uint16_t& port, uint8_t& irq, uint8_t& dma);
