// The emulated VGA: registers, DAC, the beam, and 256 KiB of video memory held as four 64 KiB
// planes interleaved (plane p, offset o at byte 4o + p), so the chain-4 window of the
// 256-colour modes is plain memory.
#pragma once
#include <cstdint>
#include <vector>

#include "pc/host.h"

namespace pc {

constexpr uint32_t kVramSize = 256 * 1024;
constexpr uint32_t kPlaneSize = 64 * 1024;

enum class VideoMode { Text03, Planar12, Chain13 };

// Power-on state of a BIOS mode: registers, cleared memory, default DAC.
void vgaSetMode(VideoMode mode);
VideoMode vgaMode();
bool vgaGraphics();

// Host pointer for byte `offset` of the 0xA0000 window in the chain-4 modes. The planar
// mode 12h goes through vgaRead and vgaWrite instead (pc/memory.h).
uint8_t* vgaWindow(uint32_t offset);
uint8_t* vram();

// The DAC as 256 × {R, G, B}, 6-bit components.
const uint8_t* dac();
void setDacEntry(int index, uint8_t r, uint8_t g, uint8_t b);
// 6-bit component to 8-bit: (v << 2) | (v >> 4).
inline uint8_t dacTo8(uint8_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }

uint8_t crtcRegister(int index);
uint8_t sequencerRegister(int index);

// Beam timing in the clock's time.
struct BeamTiming {
  int totalLines;    // 449 at 70 Hz (400-line modes), 525 at 60 Hz (mode 12h)
  int shownLines;    // scan lines with display enabled
  int retraceStart;  // first line of vertical retrace
  int retraceEnd;    // first line after it
  int hTotalDots;
  int hShownDots;
};
BeamTiming beamTiming();
constexpr int64_t kLineRateHz = 31469;
// Time of the next start of vertical retrace after `t`.
int64_t nextRetraceAfter(int64_t t);
// What the input status (port 3DAh) answers at time `t`: display enable (bit 0, set while
// blanked) and vertical retrace (bit 3).
uint8_t inputStatusAt(int64_t t);
// The earliest time after `t` at which the input status answers differently.
int64_t statusChangeAfter(int64_t t);

// The shown picture as colour indexes before the palette: plane bits 0-3 in the 16-colour
// modes, the pixel byte in the 256-colour modes (text mode: an empty image).
struct IndexImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};
IndexImage renderIndexImage();
// The same into `image`, reusing its buffer.
void renderIndexImage(IndexImage& image);
// The colour (0xRRGGBB) each index shows as: the DAC through the pel mask and, in the
// 16-colour modes, the attribute controller's map.
void resolvedColours(uint32_t colours[256]);
// The RGB picture of an index image in these colours, with the current mode's pixel aspect.
void pictureOf(const IndexImage& image, const uint32_t colours[256], Picture& picture);

// The picture the monitor shows now (text mode: an empty picture).
Picture renderPicture();
// True when the DAC or registers may have changed since the last `markPresented`, or a byte of
// video memory that the scan-out reads.
bool displayChanged();
// The picture shown now as `renderIndexImage` gives it, remembered for `displayChanged`; valid
// until the next call.
const IndexImage& markPresented();

}  // namespace pc
