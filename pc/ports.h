// I/O ports of the stand-in PC. Every access is a poll point: the clock moves on and due
// interrupts are delivered before the access returns.
#pragma once
#include <cstdint>

uint8_t inp(uint16_t port);
void outp(uint16_t port, uint8_t value);
// A 16-bit read takes the low byte from port and the high byte from port + 1.
uint16_t inpw(uint16_t port);
// A 16-bit write sends the low byte (an index register) to port and the high byte (the data)
// to port + 1, as the VGA's paired index/data ports expect.
void outpw(uint16_t port, uint16_t value);

namespace pc {

using PortReader = uint8_t (*)(uint16_t port);
using PortWriter = void (*)(uint16_t port, uint8_t value);

// Devices claim their ports once at power-on. Unclaimed ports read 0xFF and ignore writes.
void claimPorts(uint16_t first, uint16_t last, PortReader reader, PortWriter writer);

// A status port whose reading follows the clock alone (the VGA's beam). `nextChange(t)` is the
// earliest time after `t` at which a read may answer differently. A program polling the port
// (the same answer twice running, nothing else in between) is moved on at once to its last
// read before the answer changes or something falls due, instead of reading on a microsecond
// at a time: it sees the same answers at the same times, without the host spinning.
using StatusChange = int64_t (*)(int64_t t);
void claimTimedStatus(uint16_t port, StatusChange nextChange);

// A port access log for tests: every access is appended while a log is attached.
struct PortAccess {
  bool write;
  uint16_t port;
  uint8_t value;
};
void attachPortLog(void (*log)(const PortAccess&));

}  // namespace pc
