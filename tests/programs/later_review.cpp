// Plays the later builds over a test ground and writes what they look like as a filmstrip: under
// the stage-5 profile a chunk falling and landing in its ground burst, the quicker ExplosionD and
// both medals walking over their shadows; under the stage-6 profile ship 2's beam hitting a
// target in every frame.
//
//   later_review <tiles> <palette> <filmstrip.png>
//
// <tiles> is a tile entry (256 bytes a 16 × 16 tile) whose first tiles pave the ground; <palette>
// the 768-byte stage palette. Each row of the strip is one scene, a frame every few frames.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "effects/explosions.h"
#include "effects/medals.h"
#include "effects/small_effects.h"
#include "engine/back_buffer.h"
#include "engine/dirty_grid.h"
#include "engine/object_list.h"
#include "engine/target.h"
#include "frames/objects.h"
#include "player/player.h"
#include "stage/stage_build.h"
#include "tools/files/indexed_png.h"

namespace {

constexpr int kFramesPerRow = 8;
constexpr int kShotEvery = 5;

std::vector<uint8_t> readFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Paves both rings with the first tiles, a different one every 16 pixels, so shadows and bursts
// show against a real ground.
void paveGround(const std::vector<uint8_t>& tiles) {
  const size_t count = tiles.size() / 256;
  for (int32_t line = 0; line < kRingPositions; ++line) {
    for (int32_t x = 0; x < kPlayfieldWidth; ++x) {
      const size_t tile = static_cast<size_t>((line / 16) * 3 + x / 16) % std::min<size_t>(count, 12);
      backgroundRing[line * kPlayfieldWidth + x] = tiles[tile * 256 + static_cast<size_t>((line % 16) * 16 + x % 16)];
    }
  }
  for (int32_t line = 0; line < kRingPositions; ++line)
    std::copy_n(backgroundRing + line * kPlayfieldWidth, kPlayfieldWidth,
                viewRing + kViewCorner + line * kViewLineBytes);
}

// A target that only takes its hits.
struct Dummy : Target {
  Dummy() {
    setAnimation(frames::objects::stillBlock);
    setHitPoints(1000000);
  }
  void hit(int32_t) override {}
};

class Strip {
 public:
  explicit Strip(int rows) {
    image_.width = kFramesPerRow * kPlayfieldWidth;
    image_.height = rows * kViewRows;
    image_.pixels.assign(static_cast<size_t>(image_.width) * image_.height, 0);
  }
  // The playfield as the view holds it now, at column `column` of row `row`.
  void take(int row, int column) {
    for (int32_t y = 0; y < kViewRows; ++y)
      std::copy_n(viewOrigin + kViewCorner + y * kViewLineBytes, kPlayfieldWidth,
                  image_.pixels.begin() + (static_cast<ptrdiff_t>(row) * kViewRows + y) * image_.width +
                      static_cast<ptrdiff_t>(column) * kPlayfieldWidth);
  }
  IndexedImage& image() { return image_; }

 private:
  IndexedImage image_;
};

// Runs the list for a row's worth of frames, taking every few.
void film(Strip& strip, int row) {
  for (int frame = 0; frame < kFramesPerRow * kShotEvery; ++frame) {
    objectList.runFrame();
    if (frame % kShotEvery == 0) strip.take(row, frame / kShotEvery);
    restoreDirty(dirtyGrid);
  }
}

void clearList() {
  const std::vector<GameObject*> listed(std::begin(objectList.slots), std::end(objectList.slots));
  initObjectList();
  initTargetTable();
  for (GameObject* object : listed) delete object;
}

}  // namespace

int programMain(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: later_review <tiles> <palette> <filmstrip.png>\n");
    return 2;
  }
  const std::vector<uint8_t> tiles = readFile(argv[1]), palette = readFile(argv[2]);
  if (tiles.size() < 256 || palette.size() != 768) {
    std::fprintf(stderr, "later_review: %s needs whole 16 x 16 tiles and %s 768 bytes\n", argv[1], argv[2]);
    return 1;
  }
  scrollLine = 100;
  pointAtScrollLine();
  paveGround(tiles);
  Strip strip(2);

  // Stage 5: shadows drawn before the sprites.
  installStageBuild(kStage5);
  if (DebrisChunk* chunk = DebrisChunk::create(60, 60)) {
    chunk->vx = 1;
    chunk->vy = 1;
    chunk->timer = chunk->timerPeriod = 0;
  }
  ExplosionD::create(150, 120, 0, 0);
  Medal5000::create(200, 20);
  Medal10000::create(260, 20);
  film(strip, 0);
  clearList();

  // Stage 6: ship 2's beam on a target above it.
  installStageBuild(kStage6);
  {
    Player ship(2, 2, 1);
    player2 = &ship;
    ship.respawnTimer = 0;
    ship.setBlinking(0);
    ship.setPosition(160, 170);
    auto* target = new Dummy;
    target->setPosition(160, 60);
    targetTable.add(target);
    ship.laserBeam.fire(ship.x, ship.y, 4, 2);
    film(strip, 1);
    player2 = nullptr;
    // The ship and its parts are this block's: out of the list before it goes.
    for (GameObject*& slot : objectList.slots) {
      const void* object = slot;
      if (std::less_equal<>{}(static_cast<const void*>(&ship), object) &&
          std::less<>{}(object, static_cast<const void*>(&ship + 1)))
        slot = nullptr;
    }
    clearList();
  }

  IndexedImage& image = strip.image();
  for (uint8_t v : palette) image.palette.push_back(static_cast<uint8_t>(v * 255 / 63));
  std::string why;
  if (!writeIndexedPng(argv[3], image, why)) {
    std::fprintf(stderr, "later_review: %s\n", why.c_str());
    return 1;
  }
  std::printf("later_review: %d x %d written to %s\n", image.width, image.height, argv[3]);
  return 0;
}
