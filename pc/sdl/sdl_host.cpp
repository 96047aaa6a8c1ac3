// The SDL host: the stand-in PC paced to the real clock, with a window. Waits sleep (the game's
// frame loops busy-wait on the tick counter, and on a real PC that cost nothing), the window
// opens black as the host starts, as a monitor stays on between programs, and host events are
// looked at on the game's own thread.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "pc/host.h"
#include "pc/machine.h"
#include "pc/sdl/sdl_audio.h"
#include "pc/sdl/sdl_input.h"
#include "pc/sdl/sdl_screen.h"
#include "pc/sdl/system_leaks.h"
#include "pc/sdl/wait_choice.h"
#include "pc/sdl/window_connection.h"

namespace pc {
namespace {

constexpr int64_t kNsPerMs = 1'000'000;
// The longest the game thread sleeps in one go, so the window keeps answering its desktop when
// SDL alone can tell what arrives. Sleeping on the connection, anything arriving ends the sleep
// anyway; it then only bounds the wait for what comes by other ways.
constexpr int64_t kLongestSleepNs = 10 * kNsPerMs;
constexpr int64_t kLongestWatchedSleepNs = 100 * kNsPerMs;

void sleepFor(int64_t ns) {
  const timespec span{static_cast<time_t>(ns / kNsPerSecond), static_cast<long>(ns % kNsPerSecond)};
  clock_nanosleep(CLOCK_MONOTONIC, 0, &span, nullptr);
}

// The window's shape until the first picture: the standard 256-colour mode's, the monitor's 4:3.
constexpr int kBlackWidth = 320;
constexpr int kBlackHeight = 200;
constexpr double kBlackPixelAspect = 1.2;

class SdlHost final : public Host {
 public:
  // The window shows black at once, before the PC boots and the program starts up: a launcher's
  // next program takes over the screen straight away, and its first picture comes after its own
  // start-up as before.
  SdlHost() {
    openWindow(kBlackWidth, kBlackHeight, kBlackPixelAspect);
    input_.start();
  }
  bool realTime() const override { return true; }
  void waitUntil(int64_t deadlineNs) override;
  // Even with no timer running, the machine comes back to `pump` this often.
  int64_t nextEvent() const override { return now() + longestSleep(); }
  void pump() override;
  void modeSet(bool graphics) override;
  bool showsPictures() const override { return true; }
  void present(const Picture& picture) override;
  bool screenshot(const std::string& path, const Picture& picture) override;
  // The audio device lives in sdl_audio.cpp; the machine closes it before `shutdown`.
  std::unique_ptr<AudioOutput> openAudioOutput() override { return sdl::openAudio(); }
  void shutdown() override;

 private:
  void openWindow(int width, int height, double pixelAspect);
  // Alt+Enter belongs to the host: it switches fullscreen, and neither its Enter press, nor
  // the repeats, nor the release ever reach the game. True when the event was taken.
  bool takeAltEnter(const SDL_KeyboardEvent& key);
  bool joystickPresent() const { return SDL_NumJoysticks() > 0; }
  // While a joystick is in, the host sleeps on the clock and a key waits for the sleep's end.
  int64_t longestSleep() const {
    return connection_.known() && !joystickPresent() ? kLongestWatchedSleepNs : kLongestSleepNs;
  }

  // The audio device (one callback for the sample mixer and MIDI) will live next to the
  // screen, opened with SDL_INIT_AUDIO and closed before it in `shutdown`.
  sdl::Screen screen_;
  sdl::Input input_;
  sdl::WindowConnection connection_;
  bool sdlUp_ = true;
  bool windowFailed_ = false;
  bool pictureShown_ = false;
  int64_t lastRead_ = 0;  // on the host's clock
  // An event ended a wait and is still queued: until `pump` takes it, waits sleep on the clock,
  // or the window system's wait would end at once each time.
  bool eventQueued_ = false;
  SDL_Scancode swallowing_ = SDL_SCANCODE_UNKNOWN;
};

void SdlHost::waitUntil(int64_t deadlineNs) {
  const int64_t start = hostClock();
  const int64_t end = std::min(deadlineNs, start + longestSleep());
  const sdl::WaitState state{screen_.isOpen(), eventQueued_ || connection_.eventsRead(), joystickPresent(),
                             connection_.known()};
  switch (sdl::chooseWait(end - start, state)) {
    case sdl::Wait::none:
      return;
    case sdl::Wait::connection:
      if (connection_.waitForData(end - start)) eventQueued_ = true;
      return;
    case sdl::Wait::windowSystem: {
      // Rounded to the nearest millisecond and not topped up with a precise sleep: the machine
      // lets the PC run a few milliseconds ahead of the host's clock anyway.
      const auto waitMs = static_cast<int>((end - start + kNsPerMs / 2) / kNsPerMs);
      if (SDL_WaitEventTimeout(nullptr, waitMs) == 1) {
        eventQueued_ = true;  // something came: the next pump must not skip it
      } else {
        // The wait has just found nothing in the window system's queue: the pump need not look
        // again before its interval is over.
        lastRead_ = hostClock();
      }
      return;
    }
    case sdl::Wait::clock: {
      const int64_t rest = end - hostClock();
      if (rest > 0) sleepFor(rest);
      return;
    }
  }
}

void SdlHost::pump() {
  const int64_t t = hostClock();
  const sdl::ReadState state{connection_.known(), joystickPresent(),
                             eventQueued_ || connection_.eventsRead() || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT),
                             t - lastRead_};
  if (!sdl::readEventsNow(state)) return;
  lastRead_ = t;
  eventQueued_ = false;
  bool redraw = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        requestClose();
        break;
      case SDL_WINDOWEVENT:
        // The picture is only sent when it changes: a window the desktop uncovered or
        // resized needs the last one again.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          redraw = true;
        }
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.focusLost();
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input_.focusGained();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (!takeAltEnter(event.key)) input_.key(event.key);
        break;
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        input_.mouse(event);
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_CONTROLLERAXISMOTION:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        input_.gamepad(event);
        break;
      default:
        break;
    }
  }
  if (redraw) screen_.redraw();
  if (screen_.isOpen()) input_.updateCapture();
}

bool SdlHost::takeAltEnter(const SDL_KeyboardEvent& key) {
  const SDL_Scancode code = key.keysym.scancode;
  if (code != SDL_SCANCODE_UNKNOWN && code == swallowing_) {
    if (key.type == SDL_KEYUP) swallowing_ = SDL_SCANCODE_UNKNOWN;
    return true;
  }
  if (key.type != SDL_KEYDOWN || code != SDL_SCANCODE_RETURN || (key.keysym.mod & KMOD_ALT) == 0) return false;
  swallowing_ = code;
  if (!key.repeat) screen_.toggleFullscreen();
  return true;
}

void SdlHost::openWindow(int width, int height, double pixelAspect) {
  if (screen_.isOpen() || windowFailed_) return;
  // A window that cannot open says so once; the program runs on without one.
  if (!screen_.open({width, height}, pixelAspect)) windowFailed_ = true;
  connection_.attach(screen_.window());
}

void SdlHost::modeSet(bool graphics) {
  // A graphics mode opens the window with its first picture, at the size of the picture the
  // program has set up by then (a mode set is often followed by registers that reshape it).
  if (!graphics) screen_.showBlack();
}

void SdlHost::present(const Picture& picture) {
  // Drawn at once: the time it takes is the host's, not the PC's, whose clock only falls a
  // little behind and sleeps less later.
  openWindow(picture.width, picture.height, picture.pixelAspect);
  screen_.show(picture);
  pictureShown_ = true;
}

bool SdlHost::screenshot(const std::string& path, const Picture& picture) {
  // What the player sees is the window; before it has shown a picture, it shows this one.
  if (!pictureShown_) present(picture);
  return screen_.writeScreenshot(path);
}

void SdlHost::shutdown() {
  SDL_SetRelativeMouseMode(SDL_FALSE);
  connection_.detach();
  screen_.close();
  if (!sdlUp_) return;
  sdl::checkLeaksNow();
  SDL_Quit();
  sdlUp_ = false;
}

}  // namespace

namespace {

std::string noDisplayReason() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x == nullptr || *x == '\0') && (wayland == nullptr || *wayland == '\0'))
    return "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  return std::string("no display to open a window on (none answers at DISPLAY=") + (x ? x : "") +
         " WAYLAND_DISPLAY=" + (wayland ? wayland : "") + ")";
}

}  // namespace

std::unique_ptr<Host> makeSdlHost(std::string& why) {
  // SIGINT and SIGTERM are the machine's: they end the program through its one clean end.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const sdl::IgnoreSystemLeaks ignore;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    why = std::string("no window can be opened here (") + SDL_GetError() + ")";
    return nullptr;
  }
  // Without a display SDL settles for a window nobody sees; running on the real clock then
  // only makes the program slow. Unless someone asked for that driver, it counts as none.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (invisible && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    why = noDisplayReason();
    SDL_Quit();
    return nullptr;
  }
  return std::make_unique<SdlHost>();
}

}  // namespace pc
