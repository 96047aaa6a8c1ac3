// The emulated MPU-401 on the port bus, at the base port of the host options (data port at the
// base, status and command port at base + 1), or none. It answers reset (FFh) and UART mode
// (3Fh) with the acknowledge byte FEh on its data port; in UART mode every byte written to the
// data port goes on to the MIDI output, stamped with the due time of the interrupt it was
// written in. Status bit 6 is set while it cannot take a byte, bit 7 while it has nothing to
// read.
#pragma once

namespace pc {

// Faults a test can give the device, from now on.
struct MpuFaults {
  int busyReads = 0;                  // the next this many status reads show it busy
  bool firstResetUnanswered = false;  // the next reset command is not acknowledged
  bool silent = false;                // no command is ever acknowledged
};
void setMpuFaults(const MpuFaults& faults);

}  // namespace pc
