/*
 * Emulates the MPU-401's two ports with one state object that is created on first use and never
 * freed. The state holds the bytes waiting on the data port, the UART flag and the test faults.
 * Writes to base + 1 are commands, answered by queuing the acknowledge byte. Reads of base + 1
 * report status from the queue and the busy-read fault. In UART mode, data-port writes go on to
 * the MIDI output.
 */
#include "pc/mpu401.h"

#include <deque>

#include "pc/devices.h"
#include "pc/interrupts.h"
#include "pc/midi_out.h"
#include "pc/options.h"
#include "pc/ports.h"
#include "pc/trace.h"

namespace pc {
namespace {

constexpr uint8_t kBusy = 0x40;
constexpr uint8_t kNothingToRead = 0x80;
constexpr uint8_t kAcknowledge = 0xFE;
constexpr uint8_t kReset = 0xFF;
constexpr uint8_t kUartMode = 0x3F;
constexpr size_t kMostWaiting = 16;  // the card's own small buffer toward the PC

struct Mpu {
  uint16_t base = 0;
  bool uart = false;
  std::deque<uint8_t> toRead;
  MpuFaults faults;
};

Mpu& mpu() {
  static auto* m = new Mpu;
  return *m;
}

// Once 16 bytes are waiting, further answers are dropped, so a program that never reads cannot
// grow the queue.
void answer(Mpu& m, uint8_t byte) {
  if (m.toRead.size() < kMostWaiting) m.toRead.push_back(byte);
}

uint8_t readPort(uint16_t port) {
  Mpu& m = mpu();
  if (port == m.base) {
    // An empty queue reads FFh, the same as an unclaimed port.
    if (m.toRead.empty()) return 0xFF;
    const uint8_t byte = m.toRead.front();
    m.toRead.pop_front();
    return byte;
  }
  uint8_t status = 0;
  if (m.faults.busyReads > 0) {
    --m.faults.busyReads;
    status |= kBusy;
  }
  if (m.toRead.empty()) status |= kNothingToRead;
  return status;
}

void command(Mpu& m, uint8_t value) {
  if (value == kReset) {
    m.uart = false;
    m.toRead.clear();
    if (m.faults.firstResetUnanswered) {
      m.faults.firstResetUnanswered = false;
      return;
    }
    if (!m.faults.silent) answer(m, kAcknowledge);
    return;
  }
  if (m.uart) return;  // in UART mode the card only knows the reset
  if (m.faults.silent) return;
  answer(m, kAcknowledge);
  if (value == kUartMode) {
    m.uart = true;
    if (tracing()) traceLine("mpu uart mode");
    prepareMidiSynth();
  }
}

void writePort(uint16_t port, uint8_t value) {
  Mpu& m = mpu();
  if (port == m.base) {
    // Outside UART mode, data-port writes are ignored.
    if (m.uart) midiByte(value, interruptDueTime());
    return;
  }
  command(m, value);
}

}  // namespace

void setMpuFaults(const MpuFaults& faults) { mpu().faults = faults; }

void initMpu401() {
  initMidiOut();
  Mpu& m = mpu();
  // A test may power on again with the card elsewhere, or with none.
  if (m.base) claimPorts(m.base, static_cast<uint16_t>(m.base + 1), nullptr, nullptr);
  // Resetting the state also drops any faults a test set before this power-on, so setMpuFaults
  // must come after initMpu401.
  m = Mpu{};
  m.base = static_cast<uint16_t>(hostOptions().mpuPort);
  if (m.base) claimPorts(m.base, static_cast<uint16_t>(m.base + 1), readPort, writePort);
}

}  // namespace pc
