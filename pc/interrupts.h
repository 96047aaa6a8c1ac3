// Interrupt vectors, the interrupt flag and software interrupts of the stand-in PC.
#pragma once
#include <cstdint>

// A hardware interrupt handler: a plain function run on the game thread at a poll point,
// with interrupts disabled. It acknowledges its IRQ by writing 0x20 to port 0x20.
using InterruptHandler = void (*)();

// DOS services 35h and 25h: read and replace an interrupt vector.
InterruptHandler getVector(int vector);
void setVector(int vector, InterruptHandler handler);

// CLI and STI. While disabled, IRQs are held back, never dropped.
void disableInterrupts();
void enableInterrupts();
bool interruptsEnabled();

// Register set for software interrupts (INT 10h, 16h, 21h, 31h, 33h). The 8- and 16-bit views
// are read and written through the helpers; `buffer` stands for a far or flat pointer argument
// (ES:(E)DX or ES:(E)DI) since host pointers do not fit in 32 bits.
struct Registers {
  uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0, esi = 0, edi = 0;
  uint16_t es = 0, ds = 0;
  bool carry = false;
  bool zero = false;
  void* buffer = nullptr;

  uint16_t ax() const { return static_cast<uint16_t>(eax); }
  uint16_t bx() const { return static_cast<uint16_t>(ebx); }
  uint16_t cx() const { return static_cast<uint16_t>(ecx); }
  uint16_t dx() const { return static_cast<uint16_t>(edx); }
  uint8_t ah() const { return static_cast<uint8_t>(eax >> 8); }
  uint8_t al() const { return static_cast<uint8_t>(eax); }
  uint8_t bh() const { return static_cast<uint8_t>(ebx >> 8); }
  uint8_t bl() const { return static_cast<uint8_t>(ebx); }
  void setAx(uint16_t v) { eax = (eax & 0xFFFF0000u) | v; }
  void setBx(uint16_t v) { ebx = (ebx & 0xFFFF0000u) | v; }
  void setCx(uint16_t v) { ecx = (ecx & 0xFFFF0000u) | v; }
  void setDx(uint16_t v) { edx = (edx & 0xFFFF0000u) | v; }
};

// INT n with the caller's registers. Unknown services leave the registers as they were.
void callInterrupt(int vector, Registers& registers);

namespace pc {

using SoftwareInterrupt = void (*)(Registers& registers);
// BIOS, DOS and driver services register themselves here at power-on.
void setSoftwareInterrupt(int vector, SoftwareInterrupt service);

// The interrupt controller: a device raises an IRQ (0-15); it is delivered at the next poll
// point when interrupts are enabled and no IRQ of the same or higher priority is in service.
void raiseIrq(int irq);
// Host time (ns) at which the interrupt now being delivered became due; outside a handler,
// the current time. Devices that stamp events with interrupt time (MIDI) read it.
int64_t interruptDueTime();
// Raises an IRQ that became due at `dueNs` (a timer that fires late still stamps its due time).
void raiseIrqAt(int irq, int64_t dueNs);
// Delivers what may be delivered now. Called by the machine at every poll point.
void deliverInterrupts();
bool irqInService(int irq);

}  // namespace pc
