// Host options: PELK_* environment variables, then an optional settings file; the environment
// wins. The programs' own command lines are never touched.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pc/sound_blaster.h"

namespace pc {

struct Screenshot {
  int64_t atNs;
  std::string path;
};

struct HostOptions {
  std::string host = "sdl";  // sdl | headless
  // Window host: after a stall the PC's clock jumps to the host's (catch-up, for players), or
  // waits and computes every moment it computes headless, only later (steady, for tests).
  bool steadyPace = false;
  int scale = 0;  // window scale; 0 picks the largest that fits the desktop
  bool fullscreen = false;
  std::string fullscreenFile;  // where the fullscreen choice is carried between programs
  bool aspect = true;          // show mode 13h pixels 1:1.2 as a monitor did
  std::string traceFile;       // empty: no trace
  std::vector<Screenshot> screenshots;
  int64_t runLimitNs = 0;          // 0: none in real time; headless default 600 s
  int64_t clockStart = 946684800;  // DOS clock at power-on in the headless host (2000-01-01)
  std::string soundFont;           // General MIDI SoundFont; empty: the usual Debian paths
  int mpuPort = 0x330;             // the MPU-401's base port; 0: none answers
  std::string midiRecord;          // a Standard MIDI File that receives every MIDI message played
  int audioBuffer = 512;           // samples per audio callback
  int audioRate = 44100;
  std::string audioCapture;  // headless: a WAV file that receives everything the run played
  BlasterCard blaster;       // the emulated Sound Blaster, or none
  bool numLock = true;       // NumLock at power-on, as most BIOSes leave it
  bool mousePresent = true;  // whether a mouse driver answers INT 33h
  std::string inputScript;   // headless: timed key, mouse and joystick events
  int run = 1;               // this program's run in a launcher run: names its files in a folder
  double mouseSpeed = 1.0;   // window host: pointer motion to mickeys
  // Window host: gamepad buttons for the joystick's two buttons, as SDL names them.
  std::vector<std::string> padFire = {"a", "x"};
  std::vector<std::string> padBomb = {"b", "y"};
  std::string programPath;                 // argument 0 as DOS gave it; empty: the executable's own path
  uint32_t dpmiFreeKb = 8192;              // DPMI 0500h's largest free block; the extender ran with maxmem#8192
  std::map<std::string, std::string> raw;  // every option as given, for later devices
};

// Parses the environment and the settings file. Throws std::runtime_error with a clear message
// naming the option on a bad value.
HostOptions parseHostOptions(const std::map<std::string, std::string>& environment, const std::string& settingsText);

// The options the PC powered on with.
const HostOptions& hostOptions();
void setHostOptionsForTest(const HostOptions& options);

// "12.5" seconds to ns; throws on anything else.
int64_t parseSeconds(const std::string& text);

}  // namespace pc
