/*
 * Drives an MPU-401 in UART mode through its two ports and lets the MIDI output layer send only
 * after a detection succeeded. Every write first polls the status port until the interface can
 * take a byte, and a command then also polls for a reply and checks that it is the acknowledge.
 * Detection resets each port of the range in turn and sets the flag that every midi* sender tests
 * before it sends anything.
 */
#include "engine/mpu401.h"

#include "pc/ports.h"

int32_t mpuPort = 0x330;
int32_t midiMasterVolume = 100;
int32_t midiChannelVolume[16] = {127, 127, 127, 127, 127, 127, 127, 127, 127, 127, 127, 127, 127, 127, 127, 127};

namespace {

constexpr int kWaitReads = 8192;
// Status bits: 0x40 set means the interface cannot take a byte now, and 0x80 set means it has no
// byte to read. 0xFE is the reply that acknowledges a command.
constexpr uint8_t kCannotTake = 0x40;
constexpr uint8_t kNothingToRead = 0x80;
constexpr uint8_t kAcknowledge = 0xFE;
constexpr int32_t kFirstPort = 0x320;
constexpr int32_t kLastPort = 0x340;

bool interfaceFound = false;  // the last detection found one

uint16_t statusPort() { return static_cast<uint16_t>(mpuPort + 1); }

bool waitUntilReady() {
  for (int i = 0; i < kWaitReads; ++i)
    if (!(inp(statusPort()) & kCannotTake)) return true;
  return false;
}

// The master percentage times the value, clamped to 0-127: master 50 with value 100 gives 50, and
// master 200 with value 100 gives 127.
int32_t scaled(int32_t value) {
  const int32_t v = midiMasterVolume * value / 100;
  return v > 127 ? 127 : (v < 0 ? 0 : v);
}

}  // namespace

int32_t mpuCommand(int32_t command) {
  if (!waitUntilReady()) return -1;
  outp(statusPort(), static_cast<uint8_t>(command));
  for (int i = 0; i < kWaitReads; ++i)
    if (!(inp(statusPort()) & kNothingToRead)) break;
  // Read also when the wait ran out: whatever is there is not the acknowledge.
  return inp(static_cast<uint16_t>(mpuPort)) == kAcknowledge ? 0 : -2;
}

int32_t mpuWriteData(int32_t byte) {
  if (!waitUntilReady()) return -1;
  outp(static_cast<uint16_t>(mpuPort), static_cast<uint8_t>(byte));
  return 0;
}

int32_t mpuReset(int32_t port) {
  mpuPort = port;
  // The reset is tried a second time before the port is given up, and 0x3F then switches the
  // interface to UART mode.
  if (mpuCommand(0xFF) != 0 && mpuCommand(0xFF) != 0) return -1;
  return mpuCommand(0x3F) == 0 ? 0 : -1;
}

int32_t mpuDetect() {
  interfaceFound = false;
  for (int32_t port = kFirstPort; port <= kLastPort; ++port) {
    if (mpuReset(port) == 0) {
      interfaceFound = true;
      return 0;
    }
  }
  return -1;
}

int32_t mpuSendMessage(int32_t status, int32_t data1, int32_t data2) {
  if (mpuWriteData(status) != 0 || mpuWriteData(data1) != 0) return -1;
  if (data2 >= 0 && mpuWriteData(data2) != 0) return -1;
  return 0;
}

int32_t midiDetect() { return mpuDetect(); }

void midiAllSoundOff() {
  for (int32_t channel = 0; channel < 16; ++channel)
    if (interfaceFound) mpuSendMessage(0xB0 + channel, 120, 0);
}

void midiSendChannelMessage(int32_t status, int32_t data1, int32_t data2) {
  if ((status & 0xF0) == 0xB0 && data1 == 7) {
    midiChannelVolume[status & 0x0F] = data2;
    data2 = scaled(data2);
  }
  if (interfaceFound) mpuSendMessage(status, data1, data2);
}

void midiSendScaled(int32_t status, int32_t data1, int32_t data2) {
  if (interfaceFound) mpuSendMessage(status, data1, scaled(data2));
}

void midiSendShort(int32_t status, int32_t data1) {
  if (interfaceFound) mpuSendMessage(status, data1, -1);
}

void midiSendByte(int32_t byte) {
  if (interfaceFound) mpuWriteData(byte);
}
