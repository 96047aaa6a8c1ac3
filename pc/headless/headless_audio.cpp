#include "pc/headless/headless_audio.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pc/file_messages.h"
#include "pc/files.h"
#include "pc/machine.h"
#include "pc/wide.h"

namespace pc {
namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerFrame = kChannels * 2;
constexpr size_t kHeaderSize = 44;
constexpr int kChunkFrames = 4096;
// A RIFF file counts its bytes in 32 bits.
constexpr uint64_t kMostData = 0xFFFFFFFFull - 36;

void put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

std::vector<uint8_t> waveHeader(uint32_t rate, uint32_t dataBytes) {
  std::vector<uint8_t> h(kHeaderSize);
  std::memcpy(h.data(), "RIFF", 4);
  put32(h.data() + 4, 36 + dataBytes);
  std::memcpy(h.data() + 8, "WAVEfmt ", 8);
  put32(h.data() + 16, 16);
  put16(h.data() + 20, 1);  // PCM
  put16(h.data() + 22, kChannels);
  put32(h.data() + 24, rate);
  put32(h.data() + 28, rate * kBytesPerFrame);
  put16(h.data() + 32, kBytesPerFrame);
  put16(h.data() + 34, 16);
  std::memcpy(h.data() + 36, "data", 4);
  put32(h.data() + 40, dataBytes);
  return h;
}

// Written under a temporary name and renamed into place once complete, as every file we save,
// so an ended run never leaves half a file where the last good capture was, and a link, a FIFO
// or a device in its place is left as it is.
class HeadlessAudio final : public AudioOutput {
 public:
  HeadlessAudio(std::string path, std::string temporary, std::FILE* file, int rate, int buffer)
      : path_(std::move(path)), temporary_(std::move(temporary)), file_(file), rate_(rate), buffer_(buffer) {}
  ~HeadlessAudio() override;

  int rate() const override { return rate_; }
  int bufferFrames() const override { return buffer_; }
  void lock() override { renderUpTo(now()); }
  void unlock() override {}

 private:
  void renderUpTo(int64_t ns);

  std::string path_;
  std::string temporary_;
  std::FILE* file_;
  int rate_;
  int buffer_;
  int64_t framesDone_ = 0;
  uint64_t dataBytes_ = 0;
  bool ok_ = true;
  std::vector<int16_t> chunk_;
};

void HeadlessAudio::renderUpTo(int64_t ns) {
  const auto target = static_cast<int64_t>(static_cast<Wide>(ns) * rate_ / kNsPerSecond);
  chunk_.resize(static_cast<size_t>(kChunkFrames) * kChannels);
  while (framesDone_ < target) {
    const int frames = static_cast<int>(std::min<int64_t>(kChunkFrames, target - framesDone_));
    // Frame n of the capture plays at n / rate seconds of the PC's clock, exactly.
    renderAudio(chunk_.data(), frames, rate_,
                static_cast<int64_t>(static_cast<Wide>(framesDone_) * kNsPerSecond / rate_));
    framesDone_ += frames;
    const size_t bytes = static_cast<size_t>(frames) * kBytesPerFrame;
    if (!ok_ || dataBytes_ + bytes > kMostData) continue;  // the voices still move on
    // The file holds little-endian samples, as the machines we build for do.
    if (std::fwrite(chunk_.data(), 1, bytes, file_) != bytes) {
      sayProblem(fileMessage(path_, "written", errno));
      ok_ = false;
    }
    dataBytes_ += bytes;
  }
}

HeadlessAudio::~HeadlessAudio() {
  renderUpTo(now());
  const std::vector<uint8_t> header = waveHeader(static_cast<uint32_t>(rate_), static_cast<uint32_t>(dataBytes_));
  bool ok = ok_ && std::fseek(file_, 0, SEEK_SET) == 0 &&
            std::fwrite(header.data(), 1, header.size(), file_) == header.size();
  ok = std::fflush(file_) == 0 && ok;
  ok = ::fsync(fileno(file_)) == 0 && ok;
  ok = std::fclose(file_) == 0 && ok;
  if (!ok) {
    if (ok_) sayProblem(fileMessage(path_, "written", 0));
    unlink(temporary_.c_str());
  } else if (const int error = replaceWithTemporary(temporary_, path_); error != 0) {
    sayProblem(fileMessage(path_, "written", error));
  }
}

}  // namespace

std::unique_ptr<AudioOutput> makeHeadlessAudio(const HostOptions& options) {
  if (options.audioCapture.empty()) return nullptr;
  std::string temporary;
  const int fd = makeSaveTemporary(options.audioCapture, temporary);
  std::FILE* file = fd >= 0 ? fdopen(fd, "wb") : nullptr;
  const int error = errno;
  const std::vector<uint8_t> header = waveHeader(static_cast<uint32_t>(options.audioRate), 0);
  if (!file || std::fwrite(header.data(), 1, header.size(), file) != header.size()) {
    sayProblem(fileMessage(options.audioCapture, "created", file ? errno : error) + "; nothing is captured");
    if (file) std::fclose(file);
    if (fd >= 0 && !file) ::close(fd);
    if (fd >= 0) unlink(temporary.c_str());
    return nullptr;
  }
  return std::make_unique<HeadlessAudio>(options.audioCapture, temporary, file, options.audioRate, options.audioBuffer);
}

}  // namespace pc
