#include "pc/interrupts.h"

#include <array>
#include <cstdio>
#include <deque>

#include "pc/bios.h"
#include "pc/devices.h"
#include "pc/keyboard_controller.h"
#include "pc/machine.h"
#include "pc/ports.h"
#include "pc/trace.h"

namespace pc {
namespace {

// The master 8259 serves IRQ 0-7 at vectors 08h-0Fh, the slave IRQ 8-15 at 70h-77h.
int vectorOfIrq(int irq) { return irq < 8 ? 0x08 + irq : 0x70 + (irq - 8); }

struct Controller {
  std::array<InterruptHandler, 256> vectors{};
  std::array<SoftwareInterrupt, 256> services{};
  // Due times of IRQs raised and not yet delivered: late interrupts arrive late, never dropped.
  std::array<std::deque<int64_t>, 16> pending{};
  uint16_t inService = 0;  // bit per IRQ, cleared by an EOI
  bool enabled = true;
  bool delivering = false;
  int64_t currentDue = -1;
};

Controller& pic() {
  static auto* c = new Controller;
  return *c;
}

uint16_t pendingMask() {
  uint16_t mask = 0;
  for (int i = 0; i < 16; ++i)
    if (!pic().pending[i].empty()) mask |= static_cast<uint16_t>(1u << i);
  return mask;
}

// Non-specific EOI: clears the highest-priority IRQ in service on that controller.
void endOfInterrupt(bool slave) {
  Controller& c = pic();
  const int first = slave ? 8 : 0;
  for (int i = first; i < first + 8; ++i) {
    if (c.inService & (1u << i)) {
      c.inService = static_cast<uint16_t>(c.inService & ~(1u << i));
      if (i == 1) keyboardEndOfInterrupt();  // the controller offers its next byte only now
      break;
    }
  }
}

uint8_t readPic(uint16_t port) {
  // No program reads the controllers back; an unmasked mask register is what they would see.
  (void)port;
  return 0;
}

void writePic(uint16_t port, uint8_t value) {
  if ((value & 0xE0) == 0x20) endOfInterrupt(port == 0xA0);
  // Initialisation and mask writes are accepted and ignored: the stand-in keeps every line open.
}

}  // namespace

void initInterrupts() {
  Controller& c = pic();
  c = Controller{};
  claimPorts(0x20, 0x21, readPic, writePic);
  claimPorts(0xA0, 0xA1, readPic, writePic);
}

void setSoftwareInterrupt(int vector, SoftwareInterrupt service) {
  pic().services[static_cast<size_t>(vector & 0xFF)] = service;
}

void raiseIrq(int irq) {
  Controller& c = pic();
  if (irq < 0 || irq > 15) return;
  c.pending[static_cast<size_t>(irq)].push_back(now());
  wake();
}

void raiseIrqAt(int irq, int64_t dueNs) {
  if (irq < 0 || irq > 15) return;
  pic().pending[static_cast<size_t>(irq)].push_back(dueNs);
  wake();
}

int64_t interruptDueTime() {
  const Controller& c = pic();
  return c.currentDue >= 0 ? c.currentDue : now();
}

bool irqInService(int irq) { return (pic().inService >> irq) & 1; }

void deliverInterrupts() {
  Controller& c = pic();
  if (c.delivering || !c.enabled) return;
  c.delivering = true;
  while (c.enabled && pendingMask()) {
    int chosen = -1;
    for (int i = 0; i < 16; ++i) {
      if (c.inService & (1u << i)) break;  // same or lower priority waits for the EOI
      if (!c.pending[i].empty()) {
        chosen = i;
        break;
      }
    }
    if (chosen < 0) break;
    const int64_t due = c.pending[static_cast<size_t>(chosen)].front();
    c.pending[static_cast<size_t>(chosen)].pop_front();
    c.inService = static_cast<uint16_t>(c.inService | (1u << chosen));
    const int64_t previousDue = c.currentDue;
    c.currentDue = due;
    c.enabled = false;  // handlers run with interrupts off
    InterruptHandler handler = c.vectors[static_cast<size_t>(vectorOfIrq(chosen))];
    if (handler) {
      handler();
    } else {
      endOfInterrupt(chosen >= 8);  // no handler: as if acknowledged at once
    }
    c.enabled = true;  // IRET restores the flag
    c.currentDue = previousDue;
  }
  c.delivering = false;
}

}  // namespace pc

InterruptHandler getVector(int vector) {
  pc::powerOn();
  return pc::pic().vectors[static_cast<size_t>(vector & 0xFF)];
}

void setVector(int vector, InterruptHandler handler) {
  pc::powerOn();
  pc::pic().vectors[static_cast<size_t>(vector & 0xFF)] = handler;
  if (pc::tracing()) {
    char text[40];
    std::snprintf(text, sizeof text, "vector %02Xh %s", vector & 0xFF,
                  handler == pc::powerOnVector(vector) ? "restored" : "set");
    pc::traceLine(text);
  }
}

void disableInterrupts() { pc::pic().enabled = false; }

void enableInterrupts() {
  pc::pic().enabled = true;
  pc::deliverInterrupts();
}

bool interruptsEnabled() { return pc::pic().enabled; }

void callInterrupt(int vector, Registers& registers) {
  // A PC that never powered on has no services: only a static destructor of a test binary
  // that never used the PC gets here, and it must not start a host at exit.
  if (!pc::poweredOn()) return;
  pc::poll();
  if (auto service = pc::pic().services[static_cast<size_t>(vector & 0xFF)]) service(registers);
}
