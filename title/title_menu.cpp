// The title menu: four items sliding in over the attract stage, a pulsing highlight, the
// options behind the third item, and the attract stage's end choosing for an idle player.
#include "title/title_menu.h"

#include <vector>

#include "engine/object_list.h"
#include "engine/palette.h"
#include "engine/tile_map.h"
#include "frames/title.h"
#include "title/title.h"
#include "title/title_screen.h"

namespace {

namespace tf = frames::title;

constexpr int32_t kItems = 4;
constexpr int32_t kItemY[kItems] = {110, 130, 150, 170};
const Frame* const kItemFrames[kItems] = {&tf::item0, &tf::item1, &tf::item2, &tf::item3};
const Frame* const kItemLitFrames[kItems] = {&tf::item0Lit, &tf::item1Lit, &tf::item2Lit, &tf::item3Lit};
constexpr int32_t kOffScreenLeft = -40, kOffScreenRight = 360;
constexpr int32_t kPictureY = 50;

GameObject& item(int32_t i) { return titleScreenObjects[static_cast<size_t>(10 + i)]; }
GameObject& highlight() { return titleScreenObjects[14]; }
GameObject& picture() { return titleScreenObjects[15]; }

// Items 0 and 2 on the left, 1 and 3 on the right.
int32_t entrySide(int32_t i) { return i % 2 == 0 ? -1 : 1; }

// The items but `kept` (-1: all) slide in from their sides or out to the opposite ones.
void slideItems(const StageRun& run, bool in, int32_t kept = -1, bool spawn = true) {
  std::vector<Slider> images;
  for (int32_t i = 0; i < kItems; ++i)
    if (i != kept) images.push_back({&item(i), in ? entrySide(i) : -entrySide(i)});
  slide(run, images, in, spawn);
}

void listMenu() {
  objectList.add(&highlight());
  for (int32_t i = 0; i < kItems; ++i) objectList.add(&item(i));
}

void unlistMenu() {
  for (int32_t i = 0; i < kItems; ++i) objectList.remove(&item(i));
}

void markItem(int32_t current) {
  highlight().setFrame(kItemLitFrames[current]);
  highlight().setPosition(kScreenCentreX, kItemY[current]);
}

// Enter on the options item: the menu makes way for the options screen and comes back.
void visitOptions(StageRun& run) {
  objectList.remove(&highlight());
  slideItems(run, false);
  unlistMenu();
  runOptionsScreen(run);
  listMenu();
  slideItems(run, true);
}

}  // namespace

int32_t menuChoiceAtAttractEnd(int32_t current) { return current == 1 ? 2 : 1; }

int32_t menuMove(int32_t current, int key, int32_t last) {
  if (key == menu_key::kUp && current > 0) return current - 1;
  if (key == menu_key::kDown && current < last) return current + 1;
  return current;
}

void runTitleMenu(StageRun& run) {
  Config& config = run.config;
  run.setFrameDelay(config.frameDelay);
  for (int32_t i = 0; i < kItems; ++i) {
    item(i).setFrame(kItemFrames[i]);
    item(i).setPosition(entrySide(i) < 0 ? kOffScreenLeft : kOffScreenRight, kItemY[i]);
  }
  highlight().setFrame(kItemLitFrames[0]);
  highlight().setPosition(kOffScreenLeft, kItemY[0]);
  picture().setFrame(&tf::picture);
  picture().setPosition(kScreenCentreX, kPictureY);
  listMenu();
  objectList.add(&picture());
  slideItems(run, true);

  markItem(0);
  HighlightPulse pulse;
  int32_t current = 0;
  bool chosen = false;
  while (!chosen) {
    pulse.run();
    if (const int key = readMenuKey(); key >= 0) {
      pulse.level = 40;
      playMenuSound(kMenuKeySound);
      if (key == menu_key::kEnter) {
        playMenuSound(kMenuEnterSound);
        switch (current) {
          case 0:
            config.titleChoice = 1, chosen = true;
            break;
          case 1:
            config.titleChoice = 2, chosen = true;
            break;
          case 2:
            visitOptions(run);
            break;
          default:
            config.titleChoice = 0, chosen = true;
            break;
        }
      }
      current = menuMove(current, key, kItems - 1);
      markItem(current);
    }
    runTitleFrame(run);
    keepTitleMusic(run);
    // The attract stage has run its course: an idle player gets the game the highlight is on,
    // even over a choice made in this very pass.
    if (stageProgress >= kAttractEnd) {
      config.titleChoice = menuChoiceAtAttractEnd(current);
      chosen = true;
    }
  }

  highlight().setBlinking(1);
  // The chosen item stays with its blinking highlight; the others leave, spawning nothing.
  slideItems(run, false, current, false);
  palette.fillTargetRange(0, 256, 0, 0, 0);
  palette.fadeToTarget(1);
}
