#include "pc/machine.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <stdexcept>
#include <vector>

#include "pc/audio_output.h"
#include "pc/devices.h"
#include "pc/file_messages.h"
#include "pc/files.h"
#include "pc/folder_lock.h"
#include "pc/fullscreen_file.h"
#include "pc/host.h"
#include "pc/interrupts.h"
#include "pc/options.h"
#include "pc/run_files.h"
#include "pc/trace.h"

extern char** environ;

namespace pc {
namespace {

// The real-time host lets the PC's clock fall this far behind the host's before it gives up
// catching up event by event and jumps (a stopped process, a stalled desktop).
constexpr int64_t kLongestLagNs = 50'000'000;
// The real-time host lets the PC's clock run up to this far ahead of its own, and serves what
// falls due inside it in one wake-up: the timer alone is due 561 times a second, and waking
// for each interrupt costs more than the game's whole frame. The game sees the same times as
// ever; what it plays keeps its moment (sound is placed in the stream by the PC's clock), and
// so does what it shows: the host waits for a picture's moment before it shows it. Two frames
// of the 70 a second and a little, so a game that draws every other frame sleeps once a picture.
constexpr int64_t kRunAheadNs = 32'000'000;
// A picture this close to its moment is shown at once rather than after a sleep of its own.
constexpr int64_t kPictureEarlyNs = 1'000'000;

struct Machine {
  bool on = false;
  bool ending = false;
  bool virtualClock = true;  // the headless host: the PC's clock runs free of the host's
  // The PC's own clock. Headless it is all the time there is; on the real-time host it is kept
  // paced to the host's clock. Atomic: the audio thread reads it too.
  std::atomic<int64_t> pcNow{0};
  timespec realStart{};
  int64_t nextDue = kNever;
  bool woken = false;  // an IRQ was raised and waits for the next poll point
  bool servicing = false;
  bool closeTaken = false;  // the program ends itself when asked
  bool closeRequested = false;
  std::vector<TimedDevice> devices;
  std::vector<void (*)(int)> endHooks;
  std::unique_ptr<Host> host;
  HostOptions options;
};

Machine& machine() {
  // Never destroyed: the PC outlives the game's globals, whose destructors may still call it.
  static Machine* m = new Machine;
  return *m;
}

volatile std::sig_atomic_t signalled = 0;
void onSignal(int) { signalled = 1; }

int64_t hostNow() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  const Machine& m = machine();
  return (t.tv_sec - m.realStart.tv_sec) * kNsPerSecond + (t.tv_nsec - m.realStart.tv_nsec);
}

void recomputeNextDue() {
  Machine& m = machine();
  // A raised IRQ is due now, whatever the devices' next events are.
  int64_t due = m.woken ? 0 : kNever;
  for (const TimedDevice& d : m.devices) {
    const int64_t t = d.nextDue();
    if (t < due) due = t;
  }
  if (m.host) {
    const int64_t t = m.host->nextEvent();
    if (t < due) due = t;
  }
  if (m.options.runLimitNs > 0 && m.options.runLimitNs < due) due = m.options.runLimitNs;
  m.nextDue = due;
}

void service() {
  Machine& m = machine();
  if (m.servicing) return;  // a device's own port access while it is being serviced
  m.servicing = true;
  m.woken = false;  // what is raised from here on wakes the machine again
  const int64_t t = now();
  if (m.options.runLimitNs > 0 && t >= m.options.runLimitNs) {
    if (tracing()) traceLine("run limit reached");
    m.servicing = false;
    endProgram(kExitRunLimit);
  }
  if (signalled) {
    m.servicing = false;
    endProgram(kExitHostClosed);
  }
  for (const TimedDevice& d : m.devices) {
    if (d.nextDue() <= t) d.service(t);
  }
  if (m.host) m.host->pump();
  recomputeNextDue();
  m.servicing = false;
  deliverInterrupts();
}

std::map<std::string, std::string> environmentMap() {
  std::map<std::string, std::string> env;
  for (char** e = environ; e && *e; ++e) {
    const std::string entry = *e;
    const auto eq = entry.find('=');
    if (eq != std::string::npos && entry.rfind("PELK_", 0) == 0) env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  return env;
}

struct Settings {
  std::string path;
  std::string text;
};

Settings readSettings(const std::map<std::string, std::string>& env) {
  std::string path;
  if (auto it = env.find("PELK_SETTINGS"); it != env.end()) {
    path = it->second;
  } else if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    path = std::string(xdg) + "/pelk/settings";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    path = std::string(home) + "/.config/pelk/settings";
  }
  if (path.empty()) return {"settings", {}};
  // Far more than any settings file holds.
  constexpr size_t kSettingsLimit = 64 * 1024;
  std::string text;
  const int error = readWholeFile(path, text, kSettingsLimit);
  // The usual place may hold none, or lie where this user cannot look; a named file must be read.
  const bool absent = error == ENOENT || error == ENOTDIR || error == EACCES;
  if (absent && !env.count("PELK_SETTINGS")) return {path, {}};
  if (error != 0) throw std::runtime_error(fileMessage(path, "read", error));
  return {path, text};
}

void bootDevices() {
  initMemory();
  initInterrupts();
  initPit();
  initVga();
  initBios();
  initDos();
  initDpmi();
  initDisplay();
  initSoundKit();
  initMpu401();
  initKeyboardController();
  initBiosKeyboard();
  initMouseDriver();
  initGamePort();
}

}  // namespace

void powerOn() {
  Machine& m = machine();
  if (m.on) return;
  m.on = true;
  try {
    const auto env = environmentMap();
    const Settings settings = readSettings(env);
    m.options = parseHostOptions(env, settings.text, settings.path);
    placeRunFiles(m.options);
    checkOutputFiles(m.options);
    keepInheritedFilesToThisProgram();
    readFullscreenFile(m.options);
  } catch (const std::exception& e) {
    sayProblem(e.what());
    std::exit(kExitBadHostOption);
  }
  setHostOptionsForTest(m.options);
  if (m.options.host == "sdl") {
    std::string why;
    m.host = makeSdlHost(why);
    // Played unseen on the virtual clock the game would never end: say so and stop.
    if (!m.host) {
      sayProblem(why + ": PELK_HOST=headless runs it without a window");
      std::exit(kExitNoDisplay);
    }
  }
  try {
    if (!m.host) m.host = makeHeadlessHost();
  } catch (const std::exception& e) {
    sayProblem(e.what());
    std::exit(kExitBadHostOption);
  }
  m.virtualClock = !m.host->realTime();
  if (m.virtualClock && m.options.runLimitNs == 0) m.options.runLimitNs = 600 * kNsPerSecond;
  clock_gettime(CLOCK_MONOTONIC, &m.realStart);
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  bootDevices();
  if (!m.options.traceFile.empty()) openTrace(m.options.traceFile);
  recomputeNextDue();
}

void resetForTest() { resetForTest(HostOptions{}); }

void resetForTest(const HostOptions& given) {
  Machine& m = machine();
  HostOptions options = given;
  options.host = "headless";
  m.options = options;
  setHostOptionsForTest(options);
  m.on = true;
  m.host = makeHeadlessHost();
  m.virtualClock = true;
  m.pcNow = 0;
  m.closeTaken = false;
  m.woken = false;
  m.closeRequested = false;
  m.devices.clear();
  bootDevices();
  recomputeNextDue();
}

bool poweredOn() { return machine().on; }

bool virtualTime() {
  powerOn();
  return machine().virtualClock;
}

bool steadyTime() { return virtualTime() || machine().options.steadyPace; }

int64_t now() { return machine().pcNow.load(std::memory_order_relaxed); }

int64_t hostClock() { return hostNow(); }

int64_t reachedNow() {
  const Machine& m = machine();
  const int64_t t = now();
  if (m.virtualClock) return t;
  return std::min(t, hostNow());
}

namespace {

void setNow(int64_t t) { machine().pcNow.store(t, std::memory_order_relaxed); }

// Real time: the PC's clock runs ahead by whole port accesses, steady polls and interrupts
// served early; once it is as far ahead of the host's as it may run, the host sleeps until it
// has caught up, so the next stretch again runs in one go.
void pace() {
  Machine& m = machine();
  const int64_t t = now();
  if (t - hostNow() >= kRunAheadNs) m.host->waitUntil(t);
}

}  // namespace

void waitForPictureMoment() {
  Machine& m = machine();
  if (m.virtualClock) return;
  while (now() - hostNow() > kPictureEarlyNs) m.host->waitUntil(now());
}

void poll() {
  Machine& m = machine();
  if (!m.on) powerOn();
  if (!m.virtualClock) pace();
  if (signalled || now() >= m.nextDue) service();
}

void spend(int64_t ns) { setNow(now() + ns); }

void skipSteadyReads(int64_t changeAt, int64_t step) {
  Machine& m = machine();
  const int64_t t = now();
  const int64_t limit = std::min(changeAt, m.nextDue);
  if (limit <= t || step <= 0) return;
  // The reads one step apart that would answer the same, with nothing falling due before them.
  const int64_t steps = (limit - 1 - t) / step;
  if (steps > 0) setNow(t + steps * step);
}

void addTimedDevice(TimedDevice device) {
  machine().devices.push_back(device);
  recomputeNextDue();
}

void rescheduled() { recomputeNextDue(); }

void wake() {
  machine().woken = true;
  machine().nextDue = 0;
}

void requestClose() {
  Machine& m = machine();
  if (tracing()) traceLine("close requested");
  if (!m.closeTaken) endProgram(kExitHostClosed);
  m.closeRequested = true;
  wake();
}

void atEnd(void (*hook)(int status)) { machine().endHooks.push_back(hook); }

Host& host() {
  powerOn();
  return *machine().host;
}

}  // namespace pc

void takeCloseRequests() { pc::machine().closeTaken = true; }
bool closeRequested() { return pc::machine().closeRequested; }

void idle() {
  using namespace pc;
  Machine& m = machine();
  if (!m.on) powerOn();
  const int64_t t = now();
  if (m.virtualClock) {
    if (m.nextDue == kNever) {
      // Nothing will ever happen again: the run limit ends it (always set in virtual time).
      setNow(m.options.runLimitNs);
    } else if (m.nextDue > t) {
      setNow(m.nextDue);
    }
  } else {
    // The clock moves to what falls due next, as headless: at once when that is within the
    // stretch the PC may run ahead of the host's clock, else once the host's clock has got
    // there, which starts the next stretch (input arriving first ends the wait early). Behind
    // the host's clock it catches up one event at a time, so every interrupt still comes at
    // its own moment, unless it has fallen so far behind that the moments no longer matter.
    const int64_t due = m.nextDue;
    if (m.options.steadyPace) {
      // Steady: the clock moves to what falls due next and never past it, however far behind
      // the host's clock it is: the program computes every moment it computes headless.
      while (due != kNever && due - hostNow() > kRunAheadNs) m.host->waitUntil(due);
      if (due != kNever && due > t) setNow(due);
    } else if (due > t) {
      if (due - hostNow() <= kRunAheadNs) {
        setNow(due);
      } else {
        m.host->waitUntil(due);
        setNow(std::max(t, std::min(due, hostNow())));
      }
    }
    if (!m.options.steadyPace && hostNow() - now() > kLongestLagNs) setNow(hostNow());
  }
  service();
}

void endProgram(int status) {
  using namespace pc;
  Machine& m = machine();
  if (m.ending) std::_Exit(status);
  m.ending = true;
  for (auto it = m.endHooks.rbegin(); it != m.endHooks.rend(); ++it) (*it)(status);
  closeAudio();  // before the host goes: the device stops, a capture is finished
  if (m.host) m.host->shutdown();
  if (tracing()) traceLine("end status " + std::to_string(status));
  closeTrace();
  std::fflush(stdout);
  std::exit(status);
}
