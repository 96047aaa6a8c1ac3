#include "pc/ports.h"

#include <array>

#include "pc/machine.h"

namespace pc {
namespace {

constexpr int64_t kPortAccessNs = 1000;  // the virtual clock's cost of one port access

struct PortHandlers {
  PortReader reader = nullptr;
  PortWriter writer = nullptr;
  StatusChange nextChange = nullptr;
};

// The last port access, to tell a program polling a status from one reading it once.
struct LastAccess {
  bool read = false;
  uint16_t port = 0;
  uint8_t value = 0;
};
LastAccess lastAccess;

// Static and zero from the start: only the pages of claimed ports are ever touched, where a
// table cleared at start-up would write all 1.5 MB of it.
constinit std::array<PortHandlers, 0x10000> portTable{};

std::array<PortHandlers, 0x10000>& ports() { return portTable; }

void (*portLog)(const PortAccess&) = nullptr;

}  // namespace

void claimPorts(uint16_t first, uint16_t last, PortReader reader, PortWriter writer) {
  for (uint32_t p = first; p <= last; ++p) ports()[p] = {reader, writer};
}

void claimTimedStatus(uint16_t port, StatusChange nextChange) { ports()[port].nextChange = nextChange; }

void attachPortLog(void (*log)(const PortAccess&)) { portLog = log; }

}  // namespace pc

uint8_t inp(uint16_t port) {
  pc::spend(pc::kPortAccessNs);
  pc::poll();
  const auto& h = pc::ports()[port];
  const uint8_t value = h.reader ? h.reader(port) : 0xFF;
  pc::LastAccess& last = pc::lastAccess;
  if (h.nextChange && last.read && last.port == port && last.value == value) {
    pc::skipSteadyReads(h.nextChange(pc::now()), pc::kPortAccessNs);
  }
  last = {true, port, value};
  if (pc::portLog) pc::portLog({false, port, value});
  return value;
}

void outp(uint16_t port, uint8_t value) {
  pc::spend(pc::kPortAccessNs);
  pc::poll();
  pc::lastAccess.read = false;
  if (pc::portLog) pc::portLog({true, port, value});
  const auto& h = pc::ports()[port];
  if (h.writer) h.writer(port, value);
}

uint16_t inpw(uint16_t port) {
  const uint8_t low = inp(port);
  const uint8_t high = inp(static_cast<uint16_t>(port + 1));
  return static_cast<uint16_t>(low | (high << 8));
}

void outpw(uint16_t port, uint16_t value) {
  outp(port, static_cast<uint8_t>(value & 0xFF));
  outp(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}
