// MIDI out through an MPU-401 in UART mode: the port driver, which finds the interface, resets
// it into UART mode and writes to it with waits counted in status reads (not in time), and the
// thin output layer above it that the MIDI player calls: short messages, every channel-volume
// message scaled by a master volume, and silence on all channels.
#pragma once
#include <cstdint>

// The interface's base port: data at the base, status and commands at base + 1.
extern int32_t mpuPort;

// 0 acknowledged, -1 the interface never became ready, -2 no acknowledge.
int32_t mpuCommand(int32_t command);
// 0 written, -1 the interface never became ready.
int32_t mpuWriteData(int32_t byte);
// 0 when the interface at `port` is reset and in UART mode, else -1; `mpuPort` = port either way.
int32_t mpuReset(int32_t port);
// Resets every port from 0x320 to 0x340 in turn: 0 at the first that answers (its port stays in
// `mpuPort`), -1 when none does (`mpuPort` is then 0x340).
int32_t mpuDetect();
// Status, data1 and, when data2 >= 0, data2: 0, or -1 at the first byte that could not go out
// (the rest is not sent).
int32_t mpuSendMessage(int32_t status, int32_t data1, int32_t data2);

// Master volume in percent (100 at start) and the last volume (controller 7) each channel was
// sent through `midiSendChannelMessage` (127 at start).
extern int32_t midiMasterVolume;
extern int32_t midiChannelVolume[16];

// `mpuDetect`. Until a detection succeeds the output layer sends nothing at all: the programs
// set the music volume before they look for the interface, and without one every byte would
// wait out its 8192 status reads at a port where nothing answers.
int32_t midiDetect();
// Controller 120 (all sound off) on channels 0-15.
void midiAllSoundOff();
// Sends the message; a channel-volume message (Bn 07 v) is recorded for its channel and goes
// out scaled by the master volume.
void midiSendChannelMessage(int32_t status, int32_t data1, int32_t data2);
// Sends the message with data2 scaled, recording nothing.
void midiSendScaled(int32_t status, int32_t data1, int32_t data2);
// A two-byte message (program change, channel pressure).
void midiSendShort(int32_t status, int32_t data1);
void midiSendByte(int32_t byte);
