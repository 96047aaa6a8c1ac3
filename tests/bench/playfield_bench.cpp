// Whole frames of the playfield as a stage plays them: one map line scrolled, 100 sprites drawn
// and marked, the HUD of two players, the copy to the screen and the restore. Prints frames per
// second on one core.
//
// The sprites come from the frame sets named in this folder's CMakeLists.txt (bench_frame_sets.h,
// generated): frames of at least 32 × 32 pixels, chosen and placed by a seeded generator; the
// HUD's font and icons from its HUD set. The map is the test map, or a map of an archive.
//
//   playfield_bench [frames] [archive map tiles]
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/archive.h"
#include "engine/back_buffer.h"
#include "engine/font.h"
#include "engine/hud.h"
#include "engine/object_list.h"
#include "engine/tile_map.h"
#include "player/player.h"
#include "player/player_tail.h"
#include "stage/stage_build.h"
#include "tests/bench/bench_clock.h"
#include "tests/bench/bench_frame_sets.h"
#include "tests/fixtures/fixture_map.h"

namespace {

constexpr int kSprites = 100;
constexpr int32_t kLeastArea = 32 * 32;

// Drifts down with the ground and comes back in at the top.
struct Drifter : GameObject {
  void update() override {
    y += 1 + tileMap.scrolled;
    if (y > 230) y = -30;
  }
};

bool openMap(int argc, char** argv, std::string& why) {
  std::string archive = argc > 4 ? argv[2] : "";
  const char* map = argc > 4 ? argv[3] : "bench.map";
  const char* tiles = argc > 4 ? argv[4] : "bench.til";
  if (archive.empty()) {
    archive = (std::filesystem::temp_directory_path() / "pelk-playfield-bench.res").string();
    if (!writeFixtureArchive(archive, {{map, fixtureMapEntry(20, 60)}, {tiles, fixtureTileEntry()}}, why)) return false;
  }
  if (!openArchive(archive.c_str())) {
    why = archiveFailure();
    return false;
  }
  return tileMap.tryLoad(map, tiles, why);
}

}  // namespace

int programMain(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 20000;
  installStageBuild(kStage2);
  installFrameTail(kPlayersWindowTail);
  std::string why;
  HudIcons icons;
  if (!openMap(argc, argv, why) || !installFont(benchHudSet(), why) || !findHudIcons(benchHudSet(), icons, why)) {
    std::fprintf(stderr, "playfield_bench: %s\n", why.c_str());
    return 1;
  }

  std::vector<const Frame*> candidates;
  std::string setNames;
  for (const FrameSet* set : benchSpriteSets()) {
    setNames += std::string(setNames.empty() ? "" : ", ") + set->name;
    for (int32_t i = 0; i < set->frameCount; ++i) {
      const Frame* f = set->frames[i].frame;
      if (f->width * f->height >= kLeastArea) candidates.push_back(f);
    }
  }
  if (candidates.empty()) {
    std::fprintf(stderr, "playfield_bench: no frame of %s has %d pixels\n", setNames.c_str(), kLeastArea);
    return 1;
  }

  std::mt19937 random(1994);
  static Drifter sprites[kSprites];
  int64_t area = 0;
  for (Drifter& sprite : sprites) {
    const Frame* f = candidates[random() % candidates.size()];
    area += f->width * f->height;
    sprite.setAnimated(0);
    sprite.setFrame(f);
    sprite.setPosition(static_cast<int32_t>(random() % 320), static_cast<int32_t>(random() % 260) - 30);
    objectList.add(&sprite);
  }

  // Here the ships only stand for two players present.
  static Player ships[2] = {{1, 1, 0}, {2, 2, 1}};
  for (Player& ship : ships) objectList.remove(&ship);
  player1 = &ships[0];
  player2 = &ships[1];
  p1BombCounter.setAnimation(icons.bomb);
  p2BombCounter.setAnimation(icons.bomb);
  p1LifeCounter.setAnimation(icons.life[0]);
  p2LifeCounter.setAnimation(icons.life[1]);
  for (HudCounter* counter : {&p1BombCounter, &p2BombCounter, &p1LifeCounter, &p2LifeCounter}) counter->setCount(3);
  p1Score = 1234500;
  p2Score = 987600;
  cameraX = 32;
  tileMap.fillScreen();

  const double start = realSeconds();
  for (int frame = 0; frame < frames; ++frame) tileMap.scrollFrame();
  const double seconds = realSeconds() - start;
  std::printf("playfield: %d frames in %.3f s: %.0f frames/s (%d sprites of %s, mean %lld pixels; HUD of %s)\n", frames,
              seconds, frames / seconds, kSprites, setNames.c_str(), static_cast<long long>(area / kSprites),
              benchHudSet().name);

  // The objects are statics: out of the list before they go.
  initObjectList();
  player1 = player2 = nullptr;
  closeArchive();
  return 0;
}
