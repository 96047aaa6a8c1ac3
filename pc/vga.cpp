#include "pc/vga.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "pc/devices.h"
#include "pc/machine.h"
#include "pc/ports.h"
#include "pc/vga_defaults.h"
#include "pc/wide.h"

namespace pc {
namespace {

struct Span {
  uint32_t first;
  uint32_t length;
};

// Where the CRTC and the attribute controller take the shown picture from.
struct ScanOut {
  bool operator==(const ScanOut&) const = default;

  int columns = 0;
  int rows = 0;
  double pixelAspect = 1.0;
  bool colour256 = false;
  uint32_t start = 0;   // CRTC start address
  uint32_t offset = 0;  // CRTC offset register: half the distance between lines, in words
};

struct Vga {
  std::vector<uint8_t> memory = std::vector<uint8_t>(kVramSize, 0);
  std::array<uint8_t, 768> dac{};
  std::array<uint8_t, 0x19> crtc{};
  std::array<uint8_t, 5> sequencer{};
  std::array<uint8_t, 9> graphics{};
  std::array<uint8_t, 0x15> attribute{};
  uint8_t misc = 0;
  uint8_t crtcIndex = 0, sequencerIndex = 0, graphicsIndex = 0, attributeIndex = 0;
  bool attributeFlipFlop = false;  // false: next 3C0 write is an index
  int dacWriteIndex = 0, dacReadIndex = 0, dacWriteComponent = 0, dacReadComponent = 0;
  uint8_t dacPending[3]{};
  bool dacReading = false;
  uint8_t pelMask = 0xFF;
  // One byte of each plane, loaded by every CPU read of the window and only by reads.
  std::array<uint8_t, 4> latches{};
  VideoMode mode = VideoMode::Text03;
  uint64_t generation = 1;  // bumped by every register or DAC change
  uint64_t presentedGeneration = 0;
  // The picture of the last present, the layout it was read in and the stretches of memory it
  // was read from. What those stretches held is kept in `presentedScan`, or is the picture's own
  // bytes when the picture is them in one piece (a 256-colour picture whose lines follow on).
  IndexImage presented;
  ScanOut presentedLayout;
  std::vector<Span> presentedSpans;
  bool presentedIsScan = false;
  std::vector<uint8_t> presentedScan;
};

Vga& vga() {
  static auto* v = new Vga;
  return *v;
}

int64_t lineCount(int64_t t) { return mulDiv(t, kLineRateHz, kNsPerSecond); }

bool inShownArea(int64_t t, const BeamTiming& b) {
  // The line count's whole lines, and how far into its line the beam is (in ns × Hz).
  const auto [lines, fraction] = mulDivMod(t, kLineRateHz, kNsPerSecond);
  const int64_t line = lines % b.totalLines;
  if (line >= b.shownLines) return false;
  return static_cast<Wide>(fraction) * b.hTotalDots < static_cast<Wide>(kNsPerSecond) * b.hShownDots;
}

bool inVerticalRetrace(int64_t t, const BeamTiming& b) {
  const int64_t line = lineCount(t) % b.totalLines;
  return line >= b.retraceStart && line < b.retraceEnd;
}

uint8_t statusAt(int64_t t, const BeamTiming& b) {
  uint8_t value = 0;
  if (!inShownArea(t, b)) value |= 0x01;
  if (inVerticalRetrace(t, b)) value |= 0x08;
  return value;
}

uint8_t readStatus() {
  vga().attributeFlipFlop = false;
  return statusAt(now(), beamTiming());
}

// First ns at which the line count reaches `line`.
int64_t lineStart(int64_t line) { return mulDivUp(line, kNsPerSecond, kLineRateHz); }

// The status at the very start of a line: blanked outside the shown lines, and the retrace bit.
uint8_t statusAtLineStart(int64_t line, const BeamTiming& b) {
  const int64_t l = line % b.totalLines;
  return static_cast<uint8_t>((l >= b.shownLines ? 0x01 : 0) | (l >= b.retraceStart && l < b.retraceEnd ? 0x08 : 0));
}

int64_t nextStatusChange(int64_t t) {
  const BeamTiming b = beamTiming();
  const uint8_t current = statusAt(t, b);
  const int64_t line = lineCount(t);
  if ((current & 0x01) == 0) {
    // In the shown part of a line: display enable drops where its shown dots end, the first ns
    // at which the line count times 1e9 passes line × 1e9 + shownEnd.
    const int64_t shownEnd = mulDivUp(kNsPerSecond, b.hShownDots, b.hTotalDots);
    const auto [whole, part] = mulDivMod(line, kNsPerSecond, kLineRateHz);
    const int64_t at = whole + mulDivUp(part + shownEnd, 1, kLineRateHz);
    return at > t ? at : t + 1;
  }
  // Blanked: the status holds to the end of the line, and over every following line that
  // starts with the same answer (those are blanked throughout too).
  for (int64_t next = line + 1; next <= line + b.totalLines; ++next) {
    if (statusAtLineStart(next, b) != current) return lineStart(next);
  }
  return lineStart(line + 1);
}

uint8_t readDac() {
  Vga& v = vga();
  const uint8_t value = v.dac[static_cast<size_t>(v.dacReadIndex * 3 + v.dacReadComponent)];
  if (++v.dacReadComponent == 3) {
    v.dacReadComponent = 0;
    v.dacReadIndex = (v.dacReadIndex + 1) & 0xFF;
  }
  return value;
}

void writeDac(uint8_t value) {
  Vga& v = vga();
  v.dacPending[v.dacWriteComponent] = value & 0x3F;
  if (++v.dacWriteComponent == 3) {
    v.dacWriteComponent = 0;
    std::memcpy(&v.dac[static_cast<size_t>(v.dacWriteIndex * 3)], v.dacPending, 3);
    v.dacWriteIndex = (v.dacWriteIndex + 1) & 0xFF;
    v.generation++;
  }
}

void writeCrtc(uint8_t value) {
  Vga& v = vga();
  if (v.crtcIndex >= v.crtc.size()) return;
  const bool locked = (v.crtc[0x11] & 0x80) != 0;
  if (locked && v.crtcIndex <= 0x07) {
    // With the protect bit set only the line-compare bit of the overflow register is writable.
    if (v.crtcIndex == 0x07) v.crtc[7] = static_cast<uint8_t>((v.crtc[7] & ~0x10) | (value & 0x10));
    return;
  }
  v.crtc[v.crtcIndex] = value;
  v.generation++;
}

uint8_t readPort(uint16_t port) {
  Vga& v = vga();
  switch (port) {
    case 0x3C0:
      return v.attributeIndex;
    case 0x3C1:
      return v.attributeIndex < v.attribute.size() ? v.attribute[v.attributeIndex] : 0;
    case 0x3C4:
      return v.sequencerIndex;
    case 0x3C5:
      return v.sequencerIndex < v.sequencer.size() ? v.sequencer[v.sequencerIndex] : 0;
    case 0x3C6:
      return v.pelMask;
    case 0x3C7:
      return v.dacReading ? 0x00 : 0x03;
    case 0x3C8:
      return static_cast<uint8_t>(v.dacWriteIndex);
    case 0x3C9:
      return readDac();
    case 0x3CC:
      return v.misc;
    case 0x3CE:
      return v.graphicsIndex;
    case 0x3CF:
      return v.graphicsIndex < v.graphics.size() ? v.graphics[v.graphicsIndex] : 0;
    case 0x3D4:
      return v.crtcIndex;
    case 0x3D5:
      return v.crtcIndex < v.crtc.size() ? v.crtc[v.crtcIndex] : 0;
    case 0x3DA:
      return readStatus();
    default:
      return 0xFF;
  }
}

void writePort(uint16_t port, uint8_t value) {
  Vga& v = vga();
  switch (port) {
    case 0x3C0:
      if (!v.attributeFlipFlop) {
        v.attributeIndex = value & 0x1F;
      } else if (v.attributeIndex < v.attribute.size()) {
        v.attribute[v.attributeIndex] = value;
        v.generation++;
      }
      v.attributeFlipFlop = !v.attributeFlipFlop;
      break;
    case 0x3C2:
      v.misc = value;
      break;
    case 0x3C4:
      v.sequencerIndex = value;
      break;
    case 0x3C5:
      if (v.sequencerIndex < v.sequencer.size()) v.sequencer[v.sequencerIndex] = value;
      v.generation++;
      break;
    case 0x3C6:
      v.pelMask = value;
      v.generation++;
      break;
    case 0x3C7:
      v.dacReadIndex = value;
      v.dacReadComponent = 0;
      v.dacReading = true;
      break;
    case 0x3C8:
      v.dacWriteIndex = value;
      v.dacWriteComponent = 0;
      v.dacReading = false;
      break;
    case 0x3C9:
      writeDac(value);
      break;
    case 0x3CE:
      v.graphicsIndex = value;
      break;
    case 0x3CF:
      if (v.graphicsIndex < v.graphics.size()) v.graphics[v.graphicsIndex] = value;
      v.generation++;
      break;
    case 0x3D4:
      v.crtcIndex = value;
      break;
    case 0x3D5:
      writeCrtc(value);
      break;
    default:
      break;
  }
}

int verticalDisplayEnd(const Vga& v) {
  return v.crtc[0x12] | ((v.crtc[0x07] & 0x02) << 7) | ((v.crtc[0x07] & 0x40) << 3);
}

ScanOut scanOut(const Vga& v) {
  ScanOut s;
  s.colour256 = (v.attribute[0x10] & 0x40) != 0;
  const int maxScan = (v.crtc[0x09] & 0x1F) + 1;
  const int doubleScan = (v.crtc[0x09] & 0x80) ? 2 : 1;
  const int shownScanLines = verticalDisplayEnd(v) + 1;
  const int dotsPerPixel = s.colour256 ? 2 : 1;
  s.rows = shownScanLines / (maxScan * doubleScan);
  s.columns = (v.crtc[0x01] + 1) * 8 / dotsPerPixel;
  s.pixelAspect = static_cast<double>(maxScan * doubleScan) / dotsPerPixel * 480.0 / shownScanLines;
  s.start = static_cast<uint32_t>((v.crtc[0x0C] << 8) | v.crtc[0x0D]);
  s.offset = v.crtc[0x13];
  return s;
}

}  // namespace

void initVga() {
  Vga& v = vga();
  v = Vga{};
  claimPorts(0x3C0, 0x3CF, readPort, writePort);
  claimPorts(0x3D4, 0x3D5, readPort, writePort);
  claimPorts(0x3DA, 0x3DA, readPort, writePort);
  claimTimedStatus(0x3DA, nextStatusChange);
  vgaSetMode(VideoMode::Text03);
}

void vgaSetMode(VideoMode mode) {
  Vga& v = vga();
  const ModeRegisters& r = modeRegisters(mode);
  v.mode = mode;
  v.misc = r.misc;
  std::memcpy(v.sequencer.data(), r.sequencer, v.sequencer.size());
  std::memcpy(v.crtc.data(), r.crtc, v.crtc.size());
  std::memcpy(v.graphics.data(), r.graphics, v.graphics.size());
  std::memcpy(v.attribute.data(), r.attribute, v.attribute.size());
  std::fill(v.memory.begin(), v.memory.end(), 0);
  defaultDac(mode, v.dac.data());
  v.pelMask = 0xFF;
  v.latches = {};
  v.attributeFlipFlop = false;
  v.generation++;
}

VideoMode vgaMode() { return vga().mode; }
bool vgaGraphics() { return (vga().attribute[0x10] & 0x01) != 0; }

uint8_t* vgaWindow(uint32_t offset) { return vga().memory.data() + (offset & 0xFFFF); }

namespace {

bool chain4(const Vga& v) { return (v.sequencer[4] & 0x08) != 0; }

// Read mode 0: the latches take one byte of every plane, the CPU gets the one that read map
// select names. (Read mode 1, colour compare, has no user among our programs.)
uint8_t planarRead(Vga& v, uint32_t offset) {
  for (uint32_t p = 0; p < 4; ++p) v.latches[p] = v.memory[offset * 4 + p];
  return v.latches[v.graphics[4] & 3];
}

// Write modes 0 and 2 through the function select, the bit mask and the map mask. The
// latches are not touched: pixels outside the bit mask come from the last read.
void planarWrite(Vga& v, uint32_t offset, uint8_t value) {
  const int writeMode = v.graphics[5] & 3;
  if (writeMode == 1 || writeMode == 3) return;  // no program of ours writes in these modes
  const uint8_t setReset = v.graphics[0];
  const uint8_t enableSetReset = v.graphics[1];
  const int function = (v.graphics[3] >> 3) & 3;
  const uint8_t bitMask = v.graphics[8];
  const uint8_t mapMask = v.sequencer[2];
  for (uint32_t p = 0; p < 4; ++p) {
    if (!(mapMask & (1u << p))) continue;
    uint8_t data;
    if (writeMode == 2) {
      data = (value >> p) & 1 ? 0xFF : 0x00;
    } else {
      data = (enableSetReset >> p) & 1 ? ((setReset >> p) & 1 ? 0xFF : 0x00) : value;
    }
    const uint8_t latch = v.latches[p];
    switch (function) {
      case 1:
        data &= latch;
        break;
      case 2:
        data |= latch;
        break;
      case 3:
        data ^= latch;
        break;
      default:
        break;
    }
    v.memory[offset * 4 + p] = static_cast<uint8_t>((data & bitMask) | (latch & ~bitMask));
  }
}

}  // namespace
uint8_t* vram() { return vga().memory.data(); }
const uint8_t* dac() { return vga().dac.data(); }

void setDacEntry(int index, uint8_t r, uint8_t g, uint8_t b) {
  Vga& v = vga();
  uint8_t* e = &v.dac[static_cast<size_t>((index & 0xFF) * 3)];
  e[0] = r & 0x3F;
  e[1] = g & 0x3F;
  e[2] = b & 0x3F;
  v.generation++;
}

uint8_t crtcRegister(int index) { return vga().crtc[static_cast<size_t>(index)]; }
uint8_t sequencerRegister(int index) { return vga().sequencer[static_cast<size_t>(index)]; }

BeamTiming beamTiming() {
  const Vga& v = vga();
  BeamTiming b{};
  const int total = v.crtc[0x06] | ((v.crtc[0x07] & 0x01) << 8) | ((v.crtc[0x07] & 0x20) << 4);
  b.totalLines = total + 2 >= 100 ? total + 2 : 449;
  b.shownLines = std::min(verticalDisplayEnd(v) + 1, b.totalLines);
  b.retraceStart = v.crtc[0x10] | ((v.crtc[0x07] & 0x04) << 6) | ((v.crtc[0x07] & 0x80) << 2);
  // The retrace ends when the line counter's low four bits match register 11h.
  const int endLow = v.crtc[0x11] & 0x0F;
  b.retraceEnd = b.retraceStart + ((endLow - b.retraceStart) & 0x0F);
  if (b.retraceEnd == b.retraceStart) b.retraceEnd += 16;
  if (b.retraceStart >= b.totalLines) b.retraceStart = b.retraceEnd = b.totalLines;
  b.hTotalDots = (v.crtc[0x00] + 5) * 8;
  b.hShownDots = std::min((v.crtc[0x01] + 1) * 8, b.hTotalDots);
  return b;
}

int64_t statusChangeAfter(int64_t t) { return nextStatusChange(t); }
uint8_t inputStatusAt(int64_t t) { return statusAt(t, beamTiming()); }

int64_t nextRetraceAfter(int64_t t) {
  const BeamTiming b = beamTiming();
  const int64_t line = lineCount(t);
  int64_t frame = line / b.totalLines;
  int64_t start = frame * b.totalLines + b.retraceStart;
  if (start <= line) start += b.totalLines;
  const int64_t at = lineStart(start);
  return at > t ? at : t + 1;
}

void renderIndexImage(IndexImage& image) {
  const Vga& v = vga();
  if (!vgaGraphics()) {
    image.width = image.height = 0;
    image.pixels.clear();
    return;
  }
  const ScanOut s = scanOut(v);
  image.width = s.columns;
  image.height = s.rows;
  image.pixels.resize(static_cast<size_t>(s.columns) * static_cast<size_t>(s.rows));
  const uint8_t* mem = v.memory.data();
  for (int y = 0; y < s.rows; ++y) {
    uint8_t* out = &image.pixels[static_cast<size_t>(y) * static_cast<size_t>(s.columns)];
    if (s.colour256) {
      const uint32_t base = (s.start * 4 + static_cast<uint32_t>(y) * s.offset * 8) % kVramSize;
      const auto columns = static_cast<uint32_t>(s.columns);
      const uint32_t first = std::min(columns, kVramSize - base);
      std::memcpy(out, mem + base, first);
      if (first < columns) std::memcpy(out + first, mem, columns - first);  // the scan wraps round
    } else {
      // 16 colours: bit p of a pixel's index comes from plane p; the colour plane enable
      // register says which planes take part.
      const uint32_t base = s.start + static_cast<uint32_t>(y) * s.offset * 2;
      const int planes = v.attribute[0x12] & 0x0F;
      for (int x = 0; x < s.columns; ++x) {
        const uint32_t o = (base + static_cast<uint32_t>(x) / 8) % kPlaneSize;
        const int bit = 7 - (x & 7);
        int value = 0;
        for (int plane = 0; plane < 4; ++plane)
          value |= ((mem[o * 4 + static_cast<uint32_t>(plane)] >> bit) & 1) << plane;
        out[x] = static_cast<uint8_t>(value & planes);
      }
    }
  }
}

IndexImage renderIndexImage() {
  IndexImage image;
  renderIndexImage(image);
  return image;
}

void resolvedColours(uint32_t colours[256]) {
  const Vga& v = vga();
  const bool colour256 = scanOut(v).colour256;
  // In the 16-colour modes the attribute controller's map picks the DAC entry of each index.
  for (int i = 0; i < 256; ++i) {
    const int entry = (colour256 ? i : v.attribute[static_cast<size_t>(i & 0x0F)] & 0x3F) & v.pelMask;
    const uint8_t* e = &v.dac[static_cast<size_t>(entry * 3)];
    colours[i] = (uint32_t{dacTo8(e[0])} << 16) | (uint32_t{dacTo8(e[1])} << 8) | dacTo8(e[2]);
  }
}

double pixelAspect() { return scanOut(vga()).pixelAspect; }

void pictureOf(const IndexImage& image, const uint32_t colours[256], Picture& picture) {
  picture.width = image.width;
  picture.height = image.height;
  picture.pixelAspect = pixelAspect();
  picture.rgb.resize(image.pixels.size());
  for (size_t i = 0; i < image.pixels.size(); ++i) picture.rgb[i] = colours[image.pixels[i]];
}

Picture renderPicture() {
  Picture p;
  const IndexImage image = renderIndexImage();
  if (image.pixels.empty()) return p;
  uint32_t colours[256];
  resolvedColours(colours);
  pictureOf(image, colours, p);
  return p;
}

namespace {

// The stretches of video memory the scan-out reads, in the order it reads them (neighbouring
// lines merged): all that a change must be looked for in.
void scannedSpans(const ScanOut& s, std::vector<Span>& spans) {
  spans.clear();
  const auto add = [&spans](uint32_t first, uint32_t length) {
    while (length > 0) {
      first %= kVramSize;
      const uint32_t part = std::min(length, kVramSize - first);
      if (!spans.empty() && spans.back().first + spans.back().length == first) {
        spans.back().length += part;
      } else if (!spans.empty() && first >= spans.back().first &&
                 first + part <= spans.back().first + spans.back().length) {
        // a line shown twice (an offset of zero) is looked at once
      } else {
        spans.push_back({first, part});
      }
      first += part;
      length -= part;
    }
  };
  for (int y = 0; y < s.rows; ++y) {
    if (s.colour256) {
      add(s.start * 4 + static_cast<uint32_t>(y) * s.offset * 8, static_cast<uint32_t>(s.columns));
    } else {
      // A planar byte holds eight pixels of each of the four interleaved planes.
      const uint32_t base = (s.start + static_cast<uint32_t>(y) * s.offset * 2) % kPlaneSize;
      add(base * 4, static_cast<uint32_t>((s.columns + 7) / 8) * 4);
    }
  }
}

}  // namespace

bool displayChanged() {
  Vga& v = vga();
  if (v.generation != v.presentedGeneration) return true;
  // The registers are as presented, so the scan-out reads the same stretches as then.
  const uint8_t* kept = v.presentedIsScan ? v.presented.pixels.data() : v.presentedScan.data();
  for (const Span& span : v.presentedSpans) {
    if (std::memcmp(v.memory.data() + span.first, kept, span.length) != 0) return true;
    kept += span.length;
  }
  return false;
}

const IndexImage& markPresented() {
  Vga& v = vga();
  v.presentedGeneration = v.generation;
  renderIndexImage(v.presented);
  // The stretches change only with the layout, which most presents keep.
  const ScanOut layout = scanOut(v);
  if (v.presentedSpans.empty() || !(layout == v.presentedLayout)) {
    scannedSpans(layout, v.presentedSpans);
    v.presentedLayout = layout;
  }
  size_t total = 0;
  for (const Span& span : v.presentedSpans) total += span.length;
  // One stretch as long as the picture in 256 colours: the lines follow on without a wrap or a
  // repeat, so the picture holds the very bytes read and needs no copy of its own.
  v.presentedIsScan = layout.colour256 && v.presentedSpans.size() == 1 && total == v.presented.pixels.size();
  if (v.presentedIsScan) {
    v.presentedScan.clear();
    return v.presented;
  }
  v.presentedScan.resize(total);
  uint8_t* kept = v.presentedScan.data();
  for (const Span& span : v.presentedSpans) {
    std::memcpy(kept, v.memory.data() + span.first, span.length);
    kept += span.length;
  }
  return v.presented;
}

}  // namespace pc

namespace pc {
namespace {

// Offsets are taken as 64-bit so that offset + 1 of a 16-bit access cannot wrap into the planes.
uint8_t windowRead(uint64_t offset) {
  powerOn();
  if (offset >= kPlaneSize) return 0xFF;
  Vga& v = vga();
  const auto o = static_cast<uint32_t>(offset);
  return chain4(v) ? v.memory[o] : planarRead(v, o);
}

void windowWrite(uint64_t offset, uint8_t value) {
  powerOn();
  if (offset >= kPlaneSize) return;
  Vga& v = vga();
  const auto o = static_cast<uint32_t>(offset);
  if (chain4(v)) {
    v.memory[o] = value;
  } else {
    planarWrite(v, o, value);
  }
}

}  // namespace
}  // namespace pc

uint8_t vgaRead(uint32_t offset) { return pc::windowRead(offset); }
void vgaWrite(uint32_t offset, uint8_t value) { pc::windowWrite(offset, value); }

uint16_t vgaRead16(uint32_t offset) {
  const uint8_t low = pc::windowRead(offset);
  return static_cast<uint16_t>(low | (pc::windowRead(uint64_t{offset} + 1) << 8));
}

void vgaWrite16(uint32_t offset, uint16_t value) {
  pc::windowWrite(offset, static_cast<uint8_t>(value));
  pc::windowWrite(uint64_t{offset} + 1, static_cast<uint8_t>(value >> 8));
}
