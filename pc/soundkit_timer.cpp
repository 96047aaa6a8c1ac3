/*
 * Runs the kit's bare tick clock. Installing hooks interrupt vector 8 and sets timer channel 0 to
 * divisor 2125, so each interrupt adds one to tickCount. Removing restores divisor 65536 and the
 * saved vector. Both work with interrupts disabled and ignore a repeated call, and initSoundKit
 * returns everything to power-on.
 */
#include "pc/devices.h"
#include "pc/interrupts.h"
#include "pc/ports.h"
#include "pc/soundkit.h"
#include "pc/soundkit_probe.h"
#include "pc/trace.h"

int32_t tickCount = 0;

namespace {

constexpr uint32_t kTickDivisor = 2125;

InterruptHandler previousTimer = nullptr;
uint32_t chainAccumulator = 0;
bool tickTimerInstalled = false;

void programTimer(uint32_t divisor) {
  outp(0x43, 0x36);
  outp(0x40, static_cast<uint8_t>(divisor & 0xFF));
  outp(0x40, static_cast<uint8_t>((divisor >> 8) & 0xFF));
}

void tickTimerHandler() {
  ++tickCount;
  // Pass on every 65536/2125-th interrupt on average so the BIOS clock keeps its 18.2 Hz.
  chainAccumulator += kTickDivisor;
  // After 31 interrupts the accumulator holds 65875, so that interrupt chains and 339 carries
  // over, about one in 30.8 on average.
  if (chainAccumulator >= 65536) {
    chainAccumulator -= 65536;
    if (previousTimer) {
      previousTimer();  // the BIOS handler acknowledges the interrupt
      return;
    }
  }
  // Without chaining, the handler ends the interrupt itself with a non-specific end-of-interrupt
  // to the PIC.
  outp(0x20, 0x20);
}

}  // namespace

void modInstallTickTimer() {
  if (tickTimerInstalled) return;
  disableInterrupts();
  previousTimer = getVector(0x08);
  chainAccumulator = 0;
  setVector(0x08, tickTimerHandler);
  programTimer(kTickDivisor);
  tickTimerInstalled = true;
  if (pc::tracing()) pc::traceLine("tick timer installed");
  enableInterrupts();
}

void modRemoveTickTimer() {
  if (!tickTimerInstalled) return;
  disableInterrupts();
  programTimer(0);  // 0 is 65536
  setVector(0x08, previousTimer);
  tickTimerInstalled = false;
  if (pc::tracing()) pc::traceLine("tick timer removed");
  enableInterrupts();
}

namespace pc {
void initSoundKit() {
  initSoundKitMixer();
  tickCount = 0;
  previousTimer = nullptr;
  chainAccumulator = 0;
  tickTimerInstalled = false;
}
}  // namespace pc
