// The stand-in PC as a whole: power-on, the clock, poll points, waiting and the one clean end.
#pragma once
#include <cstdint>

// The game's own entry point. The stand-in PC owns the process's `main`: it powers the PC on,
// runs this, and ends cleanly with its result as the exit status.
int programMain(int argc, char** argv);

// The idle call every busy-wait makes: a poll point that lets time pass. The real-time host
// sleeps until the next interrupt or input is due; the virtual clock jumps there.
void idle();

// The one clean end, callable from anywhere: shuts the host down in order, flushes the trace
// and exits with `status`. The stand-in PC itself stays usable for static destructors.
[[noreturn]] void endProgram(int status);

// The window's close button ends a program at once (status 90), unless the program takes the
// request: then its waits see `closeRequested` and it ends itself in order, as the setup
// program does through its "Exit".
void takeCloseRequests();
bool closeRequested();

// Exit statuses of programs that the host ended.
constexpr int kExitHostClosed = 90;  // window closed, SIGINT or SIGTERM
constexpr int kExitRunLimit = 91;    // the run limit of the host options was reached
constexpr int kExitBadHostOption = 92;
constexpr int kExitNoDisplay = 93;  // the window host found no display (or the build has no window)

namespace pc {

constexpr int64_t kNsPerSecond = 1'000'000'000;
constexpr int64_t kNever = INT64_MAX;

// Powers the PC on if it is not yet (idempotent). Everything else calls it implicitly.
void powerOn();
bool poweredOn();
bool virtualTime();
// The PC's clock alone decides what the program sees: headless, or the window host paced
// steadily (PELK_PACE=steady). The DOS clock then counts from PELK_CLOCK_START.
bool steadyTime();
// The PC's time in ns since power-on. The headless host runs it free; the real-time host keeps
// it paced to its own clock, sleeping when it runs ahead.
int64_t now();
// The host's monotonic clock in ns since power-on: what the real-time host sleeps by.
int64_t hostClock();
// The PC's time as far as the host's clock has got: the real-time host runs the PC a few
// milliseconds ahead of its own clock at times, and the audio thread, which plays by the host's
// clock, must not follow it there. Headless, `now`.
int64_t reachedNow();
// The real-time host runs the PC ahead of its own clock between pictures; before one is shown
// it waits for the picture's moment, so pictures keep their rhythm. Headless: nothing to wait.
void waitForPictureMoment();
// A poll point without waiting (port accesses call it).
void poll();
// Moves the PC's clock on by `ns` (a port access costs 1 us).
void spend(int64_t ns);
// A program is polling a status that answers the same until `changeAt`: moves the clock on by
// whole `step`s to its last read before then, or before anything else falls due.
void skipSteadyReads(int64_t changeAt, int64_t step);

// Devices and hosts with timed events tell the machine when they next need servicing.
struct TimedDevice {
  int64_t (*nextDue)();  // kNever when nothing is scheduled
  void (*service)(int64_t now);
};
void addTimedDevice(TimedDevice device);
// A device whose next due time moved earlier calls this so waits notice it.
void rescheduled();
// Something is waiting for delivery now (an IRQ was raised): the next poll point services it.
void wake();

// The hosts' close button (the window's, or the input script's "close").
void requestClose();

// Hooks run by endProgram before exiting, latest first (hosts, trace).
void atEnd(void (*hook)(int status));

// Restores power-on state for unit tests: vectors, PIT, VGA, BIOS data area, virtual clock
// at 0, with the given options on the headless host. Only for tests that run the PC inside
// one process many times.
struct HostOptions;
void resetForTest(const HostOptions& options);
void resetForTest();

}  // namespace pc
