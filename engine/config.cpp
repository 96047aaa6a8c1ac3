#include "engine/config.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "formats/bytes.h"
#include "pc/file_messages.h"
#include "pc/files.h"

namespace {

constexpr size_t kTitleFieldsOffset = 30;
// The largest file the title's write-back copies whole.
constexpr size_t kMostRewrittenConfig = 65536;

// The two bytes at 28 and 29: written as they are, skipped on reading.
struct FixedByte {
  uint8_t value;
};

// The layout of the file, in one place: every field in file order.
template <typename Record, typename Visit>
void forEachField(Record& c, Visit&& visit) {
  visit(c.musicDevice);
  visit(c.soundDevice);
  visit(c.controllers[0]);
  visit(c.controllers[1]);
  visit(c.sbPort);
  visit(c.sbIrq);
  visit(c.sbDma);
  visit(c.keys[0]);
  visit(c.keys[1]);
  visit(c.joystickCentreX);
  visit(c.joystickCentreY);
  visit(FixedByte{0x21});
  visit(FixedByte{0x40});
  visit(c.titleChoice);
  visit(c.frameDelay);
  visit(c.musicVolume);
  visit(c.effectVolume);
  visit(c.reserved);
  visit(c.installDir);
}

struct FieldReader {
  ByteReader& in;
  template <typename T>
  void operator()(T& field) {
    in.read(field);
  }
  template <size_t N>
  void operator()(std::array<uint8_t, N>& field) {
    in.read(std::span<uint8_t>(field));
  }
  void operator()(FixedByte) { in.skip(1); }
};

struct FieldWriter {
  ByteWriter& out;
  template <typename T>
  void operator()(const T& field) {
    out.write(field);
  }
  template <size_t N>
  void operator()(const std::array<uint8_t, N>& field) {
    out.write(std::span<const uint8_t>(field));
  }
  void operator()(FixedByte fixed) { out.write(fixed.value); }
};

// The programs use these fields as indexes, wait lengths and loop bounds: a value outside its
// range becomes the one that does no harm. Values inside their ranges are never touched.
void validate(Config& c) {
  if (c.musicDevice > 3) c.musicDevice = 3;  // every device from 3 on plays the "_p" songs
  if (c.soundDevice > 1) c.soundDevice = 0;
  for (uint8_t& controller : c.controllers)
    if (controller > 2) controller = 0;
  if (c.sbIrq < 2 || c.sbIrq > 15) c.sbIrq = 7;
  if (c.sbDma > 7) c.sbDma = 1;
  for (auto& player : c.keys)
    for (uint8_t& key : player)
      if (key < 1 || key > 127) key = 0;
  for (int32_t* centre : {&c.joystickCentreX, &c.joystickCentreY})
    if (*centre < 0 || *centre > 1024) *centre = 0;
  if (c.titleChoice < 0 || c.titleChoice > 2) c.titleChoice = 0;
  c.frameDelay = std::clamp(c.frameDelay, 0, kMostFrameDelay);
  c.musicVolume = std::clamp(c.musicVolume, 0, 255);
  c.effectVolume = std::clamp(c.effectVolume, 0, 255);
}

// The folder when that is what is missing, else the file by its full path.
std::string missingMessage(const std::string& directory) {
  const std::string path = configPath(directory);
  if (std::string folder = pc::missingFolderMessage(path); !folder.empty()) return folder;
  return pc::fullPath(path) + " is missing or too short: run key first";
}

// Reads up to `limit` bytes for the stage and title programs, which cannot go on without the
// first `needed`.
bool readAtLeast(const std::string& directory, size_t needed, size_t limit, std::vector<uint8_t>& bytes,
                 std::string& error) {
  const int failure = pc::readFile(configPath(directory), bytes, limit);
  if (failure == ENOENT || (failure == 0 && bytes.size() < needed)) {
    error = missingMessage(directory);
    return false;
  }
  if (failure != 0) {
    error = pc::fileMessage(configPath(directory), "read", failure);
    return false;
  }
  return true;
}

bool save(const std::string& directory, std::span<const uint8_t> bytes, std::string& error) {
  const int failure = pc::saveFileAtomically(configPath(directory), bytes);
  if (failure != 0) error = pc::fileMessage(configPath(directory), "saved", failure);
  return failure == 0;
}

// DOS kept the drive and directory of the setup program here; on Linux there is no drive,
// so it is the directory with its trailing '/'. A path given the DOS way (PELK_PROGRAM_PATH)
// ends its directory at a '\\'. One that does not fit with its NUL is not cut (a cut path
// names another directory): the old value stays.
void setInstallDir(Config& config, const std::string& ownPath) {
  // The drive ("c:") in capitals, then the directory; a path with a drive and no directory
  // ("c:key.exe") keeps the drive alone.
  const bool drive = ownPath.size() >= 2 && ownPath[1] == ':' && std::isalpha(static_cast<unsigned char>(ownPath[0]));
  const size_t slash = ownPath.find_last_of("/\\");
  std::string directory = slash != std::string::npos ? ownPath.substr(0, slash + 1) : drive ? ownPath.substr(0, 2) : "";
  if (directory.size() >= config.installDir.size()) return;
  if (drive) directory[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(directory[0])));
  config.installDir.fill(0);
  std::copy(directory.begin(), directory.end(), config.installDir.begin());
}

}  // namespace

void decodeConfig(std::span<const uint8_t> bytes, Config& config) {
  ByteReader in(bytes);
  forEachField(config, FieldReader{in});
  validate(config);
}

std::array<uint8_t, kConfigSize> encodeConfig(const Config& config) {
  std::array<uint8_t, kConfigSize> bytes{};
  ByteWriter out(bytes);
  forEachField(config, FieldWriter{out});
  return bytes;
}

std::string configPath(const std::string& directory) { return directory + kConfigFileName; }

bool configExists(const std::string& directory) {
  std::error_code error;
  return std::filesystem::exists(configPath(directory), error);
}

std::string readConfigFile(const std::string& directory, Config& config) {
  std::vector<uint8_t> bytes;
  const int failure = pc::readFile(configPath(directory), bytes, kConfigSize);  // what could be read counts
  decodeConfig(bytes, config);
  if (failure == 0 || failure == ENOENT) return {};
  return pc::fileMessage(configPath(directory), "read", failure);
}

bool writeConfigFile(const std::string& directory, Config& config, bool firstSave, const std::string& ownPath,
                     std::string& error) {
  if (firstSave) setInstallDir(config, ownPath);
  return save(directory, encodeConfig(config), error);
}

bool readConfig(const std::string& directory, Config& config, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!readAtLeast(directory, kStageConfigSize, kStageConfigSize, bytes, error)) return false;
  decodeConfig(bytes, config);
  return true;
}

bool readTitleConfig(const std::string& directory, Config& config, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!readAtLeast(directory, kTitleConfigSize, kTitleConfigSize, bytes, error)) return false;
  decodeConfig(bytes, config);
  return true;
}

bool writeTitleConfig(const std::string& directory, const Config& config, std::string& error) {
  // The file as it is now, whole: only the four fields change, even where other bytes would
  // not pass the checks.
  std::vector<uint8_t> bytes;
  if (!readAtLeast(directory, kTitleConfigSize, kMostRewrittenConfig + 1, bytes, error)) return false;
  // Far more than the setup program writes: a file it would take long to copy, or more memory
  // than there is, is left as it is.
  if (bytes.size() > kMostRewrittenConfig) {
    error = pc::fullPath(configPath(directory)) + " is over " + std::to_string(kMostRewrittenConfig) +
            " bytes, far more than key writes: run key to save it anew";
    return false;
  }
  ByteWriter out(std::span<uint8_t>(bytes).subspan(kTitleFieldsOffset, kTitleConfigSize - kTitleFieldsOffset));
  for (int32_t field : {config.titleChoice, config.frameDelay, config.musicVolume, config.effectVolume})
    out.write(field);
  return save(directory, bytes, error);
}
