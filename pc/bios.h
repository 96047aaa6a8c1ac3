// BIOS services and the BIOS data area of the stand-in PC.
#pragma once
#include <cstdint>

#include "interrupts.h"

namespace pc {

constexpr uint32_t kBiosKeyboardFlags = 0x417;
constexpr uint32_t kBiosKeyboardHead = 0x41A;
constexpr uint32_t kBiosKeyboardTail = 0x41C;
constexpr uint32_t kBiosKeyboardRing = 0x41E;  // to 0x43D
constexpr uint32_t kBiosVideoMode = 0x449;
constexpr uint32_t kBiosTimerTicks = 0x46C;

// The power-on handler of vector 08h: advances the tick count at 0x46C and acknowledges.
void biosTimerHandler();
InterruptHandler powerOnVector(int vector);
// A device's power-on handler: installed now and remembered as the vector's original.
void registerPowerOnVector(int vector, InterruptHandler handler);

}  // namespace pc
