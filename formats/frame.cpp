#include "formats/frame.h"

#include <algorithm>
#include <cstring>

namespace {

template <size_t N>
void copyFixed(uint8_t* out, const uint8_t* in) {
  std::memcpy(out, in, N);
}

// A run's pixels, in fixed-size moves the compiler keeps inline: runs are short, and a call per
// run cost more than its bytes. The last move may overlap the one before, storing the same bytes.
[[gnu::always_inline]] inline void copyRun(uint8_t* out, const uint8_t* in, size_t length) {
  if (length >= 16) {
    for (size_t i = 0; i + 16 <= length; i += 16) copyFixed<16>(out + i, in + i);
    copyFixed<16>(out + length - 16, in + length - 16);
  } else if (length >= 8) {
    copyFixed<8>(out, in);
    copyFixed<8>(out + length - 8, in + length - 8);
  } else if (length >= 4) {
    copyFixed<4>(out, in);
    copyFixed<4>(out + length - 4, in + length - 4);
  } else if (length >= 2) {
    copyFixed<2>(out, in);
    copyFixed<2>(out + length - 2, in + length - 2);
  } else if (length == 1) {
    *out = *in;
  }
}

}  // namespace

void replaySprite(const CompiledSprite& sprite, const SpriteTarget& target, int64_t destination) {
  const int64_t corner = destination - kSpriteBias;
  // Floor division, so a corner just before the target still names the line above it.
  int64_t cornerLine = corner / kSpriteLineBytes;
  int64_t cornerColumn = corner % kSpriteLineBytes;
  if (cornerColumn < 0) {
    cornerColumn += kSpriteLineBytes;
    --cornerLine;
  }
  replaySpriteAt(sprite, target, cornerLine, cornerColumn);
}

void replaySpriteAt(const CompiledSprite& sprite, const SpriteTarget& target, int64_t line, int64_t column) {
  const auto lines = static_cast<uint64_t>(target.lines);
  for (int32_t r = 0; r < sprite.runCount; ++r) {
    const SpriteRun& run = sprite.runs[r];
    const int64_t runLine = line + run.row;
    if (static_cast<uint64_t>(runLine) >= lines) continue;  // above the first line as well as past the last
    const int64_t first = column + run.column;
    if (first >= 0 && run.length > 0 && first + run.length <= kSpriteLineBytes) {  // the whole run on its line
      copyRun(target.pixels + runLine * kSpriteLineBytes + first, sprite.pixels + run.first,
              static_cast<size_t>(run.length));
      continue;
    }
    const int64_t begin = std::max<int64_t>(first, 0);
    const int64_t end = std::min<int64_t>(first + run.length, kSpriteLineBytes);
    if (begin >= end) continue;
    copyRun(target.pixels + runLine * kSpriteLineBytes + begin, sprite.pixels + run.first + (begin - first),
            static_cast<size_t>(end - begin));
  }
}

const Frame* findFrame(const FrameSet& set, std::string_view name) {
  for (int32_t i = 0; i < set.frameCount; ++i)
    if (name == set.frames[i].name) return set.frames[i].frame;
  return nullptr;
}

const AnimStep* findAnimation(const FrameSet& set, std::string_view name) {
  for (int32_t i = 0; i < set.animationCount; ++i)
    if (name == set.animations[i].name) return set.animations[i].steps;
  return nullptr;
}
