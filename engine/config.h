// The configuration record and its file, pelk.cfg: 100 bytes that the setup program writes
// whole, the stage programs read the first 28 of, and the title program reads the first 46
// of and writes bytes 30-45 back into. Every program goes through these functions, so there
// is one file name, one layout and one set of checks.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "pc/scan_codes.h"

inline constexpr char kConfigFileName[] = "pelk.cfg";
constexpr size_t kConfigSize = 100;
constexpr size_t kStageConfigSize = 28;  // up to and with the joystick centre
constexpr size_t kTitleConfigSize = 46;  // up to and with the effect volume

// The longest frame delay, in ticks, that the file and a stage program's command line may give.
constexpr int32_t kMostFrameDelay = 25;

// The fields in file order; the defaults are what the setup program starts from.
struct Config {
  uint8_t musicDevice = 1;               // 0 none, 1 Sound Blaster, 2 General MIDI, 3 "OKSORI professional"
  uint8_t soundDevice = 1;               // 0 none, 1 Sound Blaster
  std::array<uint8_t, 2> controllers{};  // per player: 0 keyboard, 1 mouse, 2 joystick
  uint16_t sbPort = 0x220;
  uint8_t sbIrq = 7;
  uint8_t sbDma = 1;
  // Set-1 scan codes per player: up, down, left, right, fire, bomb.
  std::array<std::array<uint8_t, 6>, 2> keys{
      {{scan::kUp, scan::kDown, scan::kLeft, scan::kRight, scan::kAlt, scan::kCtrl},
       {scan::kI, scan::kK, scan::kJ, scan::kL, scan::kX, scan::kZ}}};
  int32_t joystickCentreX = 0;
  int32_t joystickCentreY = 0;
  // Bytes 28 and 29 hold 0x21 and 0x40, written by the setup program and read by nobody.
  int32_t titleChoice = 0;  // 0 exit, 1 one player, 2 two players
  int32_t frameDelay = 15;
  int32_t musicVolume = 127;
  int32_t effectVolume = 200;
  std::array<uint8_t, 4> reserved{};
  // 50 raw bytes, kept as read; a NUL ends the directory inside them.
  std::array<uint8_t, 50> installDir{'C', ':', '\\', 'T', 'A', 'V', 'R', 'E', 'L'};

  bool operator==(const Config&) const = default;
};

// The whole fields that `bytes` holds replace the record's, and then every field is checked:
// a value outside its range becomes a harmless one (the setup program's short file, and
// every read of every program).
void decodeConfig(std::span<const uint8_t> bytes, Config& config);
std::array<uint8_t, kConfigSize> encodeConfig(const Config& config);

// The file in a directory given as a prefix: nothing is put between it and the name, so it
// is empty or ends in '/'.
std::string configPath(const std::string& directory);
bool configExists(const std::string& directory);

// Setup program: the whole fields the file holds replace the record's; a missing, unreadable
// or short file leaves the rest as they were. Returns what went wrong for a file that is there
// but cannot be read, naming it and the reason; empty when it was read or is missing.
std::string readConfigFile(const std::string& directory, Config& config);

// Setup program: saves the whole record. On the first save (no file existed) the install
// directory becomes the directory of `ownPath` with its trailing '/', when it fits.
// False, with the reason in `error`, when the file could not be saved; the old one is kept.
[[nodiscard]] bool writeConfigFile(const std::string& directory, Config& config, bool firstSave,
                                   const std::string& ownPath, std::string& error);

// Stage programs: the first 28 bytes. False when the file is missing, unreadable or shorter.
[[nodiscard]] bool readConfig(const std::string& directory, Config& config, std::string& error);

// Title program: the first 46 bytes. False when the file is missing, unreadable or shorter.
[[nodiscard]] bool readTitleConfig(const std::string& directory, Config& config, std::string& error);

// Title program: bytes 30-45 of the file become the record's title choice, frame delay and
// volumes; every other byte of the file stays as it is. A file over 64 KB is refused and kept.
[[nodiscard]] bool writeTitleConfig(const std::string& directory, const Config& config, std::string& error);
