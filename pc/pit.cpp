// PIT channel 0: the timer interrupt's divisor of the 1193182 Hz input clock.
#include "pc/pit.h"

#include "pc/devices.h"
#include "pc/interrupts.h"
#include "pc/machine.h"
#include "pc/ports.h"
#include "pc/trace.h"
#include "pc/wide.h"

namespace pc {
namespace {

struct Pit {
  int64_t divisor = 65536;
  int64_t lastInterruptCycle = 0;
  int64_t nextDueCycle = 65536;
  uint8_t access = 3;  // 1 low byte, 2 high byte, 3 low then high
  bool expectHigh = false;
  uint8_t lowByte = 0;
  bool readHigh = false;
};

Pit& pit() {
  static auto* p = new Pit;
  return *p;
}

int64_t cycleAt(int64_t ns) { return mulDiv(ns, kPitHz, kNsPerSecond); }

// The first ns at which the cycle count reaches `cycle`.
int64_t nsAtCycle(int64_t cycle) { return mulDivUp(cycle, kNsPerSecond, kPitHz); }

void loadDivisor(int64_t value) {
  Pit& p = pit();
  p.divisor = value == 0 ? 65536 : value;
  // The new period runs from the last interrupt: the part already elapsed counts.
  p.nextDueCycle = p.lastInterruptCycle + p.divisor;
  const int64_t nowCycle = cycleAt(now());
  if (p.nextDueCycle < nowCycle) p.nextDueCycle = nowCycle;
  if (tracing()) traceLine("timer divisor " + std::to_string(p.divisor));
  rescheduled();
}

uint8_t readPort(uint16_t port) {
  if (port != 0x40) return 0xFF;
  Pit& p = pit();
  const int64_t remaining = p.nextDueCycle - cycleAt(now());
  const auto count = static_cast<uint16_t>(remaining < 0 ? 0 : remaining);
  p.readHigh = !p.readHigh;
  return static_cast<uint8_t>(p.readHigh ? count & 0xFF : count >> 8);
}

void writePort(uint16_t port, uint8_t value) {
  Pit& p = pit();
  if (port == 0x43) {
    if ((value >> 6) != 0) return;  // only channel 0 is wired to anything here
    const uint8_t access = (value >> 4) & 3;
    if (access == 0) return;  // counter latch
    p.access = access;
    p.expectHigh = access == 2;
    p.readHigh = false;
    return;
  }
  if (port != 0x40) return;
  if (p.access == 1) {
    loadDivisor(value);
  } else if (p.access == 2) {
    loadDivisor(int64_t{value} << 8);
  } else if (!p.expectHigh) {
    p.lowByte = value;
    p.expectHigh = true;
  } else {
    p.expectHigh = false;
    loadDivisor(p.lowByte | (int64_t{value} << 8));
  }
}

int64_t nextDue() { return nsAtCycle(pit().nextDueCycle); }

void service(int64_t t) {
  Pit& p = pit();
  const int64_t nowCycle = cycleAt(t);
  while (p.nextDueCycle <= nowCycle) {
    raiseIrqAt(0, nsAtCycle(p.nextDueCycle));
    p.lastInterruptCycle = p.nextDueCycle;
    p.nextDueCycle += p.divisor;
  }
}

}  // namespace

void initPit() {
  pit() = Pit{};
  claimPorts(0x40, 0x43, readPort, writePort);
  addTimedDevice({nextDue, service});
}

int64_t pitDivisor() { return pit().divisor; }

}  // namespace pc
