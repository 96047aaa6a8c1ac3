// Frames, shadow span lists and animation steps: the constant data the sprite compiler builds
// into each program, and the one routine that replays a frame's compiled sprite.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// A compiled sprite: the opaque pixels of one image as runs of stores. The pixel in image row i,
// column j is stored at D + i × 400 + j − 128, where D is the destination handed to the sprite;
// transparent pixels are simply not stored.
struct SpriteRun {
  int32_t row;
  int32_t column;
  int32_t length;
  int32_t first;  // index of the run's first pixel in the sprite's pixel bytes
};

struct CompiledSprite {
  int32_t runCount;
  const SpriteRun* runs;
  const uint8_t* pixels;
};

// The image's outline at half size, row by row. Each skip counts from the end of the previous
// span: destSkip in the 400-byte-wide view, sourceSkip in the 320-byte-wide ground.
struct ShadowSpan {
  int32_t destSkip;
  int32_t sourceSkip;
  int32_t length;
};

// A count of 0: the frame casts no shadow.
struct ShadowSpanList {
  int32_t count;
  const ShadowSpan* spans;
};

// A frame in its designed field order: twenty 32-bit values, then the sprite that draws it and
// its shadow spans. Positions are relative to the object's position; right − left = width and
// bottom − top = height; the drawing offset is the box's left and top.
struct Frame {
  int32_t width;
  int32_t height;
  int32_t box[4];  // left, top, right, bottom
  int32_t hitLeft[3];
  int32_t hitTop[3];
  int32_t hitRight[3];
  int32_t hitBottom[3];
  int32_t drawOffsetX;
  int32_t drawOffsetY;
  const CompiledSprite* sprite;
  const ShadowSpanList* shadowSpans;
};

// One step of an animation: moved by dx, dy on every frame of the step, shown ticks + 1 frames,
// then step `next` of the same table (a step whose next is itself repeats).
struct AnimStep {
  int32_t dx;
  int32_t dy;
  const Frame* frame;
  int32_t ticks;
  int32_t next;
};

// Every frame and animation of one compiled frame set, by name, for tools that show them all.
struct NamedFrame {
  const char* name;
  const Frame* frame;
};

struct NamedAnimation {
  const char* name;
  const AnimStep* steps;
  int32_t stepCount;
};

struct FrameSet {
  const char* name;
  const char* colours;  // the palette plan's use the set keeps to; empty when it names none
  int32_t frameCount;
  const NamedFrame* frames;
  int32_t animationCount;
  const NamedAnimation* animations;
};

// The set's frame or animation of that name; null when it has none. For code that takes its art
// from whichever set a program links.
const Frame* findFrame(const FrameSet& set, std::string_view name);
const AnimStep* findAnimation(const FrameSet& set, std::string_view name);

// Lines of the buffers compiled sprites draw into are this many bytes apart.
constexpr int32_t kSpriteLineBytes = 400;
// D is handed to a sprite this many bytes past the image's top-left corner.
constexpr int32_t kSpriteBias = 128;

// A buffer of whole 400-byte lines that a sprite may draw into.
struct SpriteTarget {
  uint8_t* pixels;
  int32_t lines;
};

// Replays `sprite` with D at `destination` bytes from the target's first byte. D may lie
// anywhere: the image's corner (D − 128) fixes the line and column each run starts in, every run
// is cut at the ends of its line, and lines outside the target are skipped, so nothing is
// stored outside the target and no run wraps into the next line. An image that lies inside the
// target is drawn exactly.
void replaySprite(const CompiledSprite& sprite, const SpriteTarget& target, int64_t destination);
// Replays `sprite` with its top-left corner at `line`, `column` of the target, each placed on
// its own: a corner past either end of a line does not move the image to another line. Every
// run is cut at the ends of its own line and lines outside the target are skipped. Inside the
// target this stores exactly what the byte-addressed replay stores for the same corner.
void replaySpriteAt(const CompiledSprite& sprite, const SpriteTarget& target, int64_t line, int64_t column);
