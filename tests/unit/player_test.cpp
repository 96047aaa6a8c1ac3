// The player ship: its appearance, movement and camera, controllers, fire schedules, hits,
// death, and the items it collects.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/direction.h"
#include "frames/ship0.h"
#include "pc/game_port.h"
#include "player/shots.h"
#include "tests/unit/player_support.h"

namespace {

using PlayerTest = ShipTest;

// Ship n uses type n and look n − 1, and its target x r lies 80 past the camera for ship 1 and 176
// past it for ship 2. The ship waits at y 240 until update 30, then appears at (r, 160) with its
// flame 8 below. The streaks exist only from update 21 until before 33, and blinking lasts until
// update 120.
TEST_F(PlayerTest, ANewShipWaitsAppearsWithItsStreaksAndFlameAndStopsBlinking) {
  for (const int32_t number : {1, 2}) {
    Player* ship = makeShip(number, number, number - 1);
    const int32_t r = cameraX + (number == 2 ? 176 : 80);
    EXPECT_EQ(ship->blinking, 1);
    for (int32_t update = 1; update <= 120; ++update) {
      // Untouchable and deaf to items while it waits.
      if (update < 30) {
        // While waiting, hits and items must have no effect: deathTimer stays 0 and mainWeapon
        // stays 0.
        ship->hit();
        ship->collectWeaponA();
        EXPECT_EQ(ship->deathTimer, 0);
        EXPECT_EQ(ship->mainWeapon, 0);
      }
      frame();
      const auto a = listed<RespawnEffectA>();
      const auto b = listed<RespawnEffectB>();
      if (update < 21) {
        EXPECT_TRUE(a.empty() && b.empty()) << update;
      }
      if (update == 21) {
        // Listed after the ship, they have already made their first 10-pixel move.
        ASSERT_EQ(a.size(), 1u);
        ASSERT_EQ(b.size(), 1u);
        // The streaks start 120 to either side of r and close inward. After their first move B is
        // at r − 110 and A at r + 110.
        EXPECT_EQ(b[0]->x, r - 120 + 10);
        EXPECT_EQ(a[0]->x, r + 120 - 10);
        EXPECT_EQ(a[0]->y, 160);
      }
      if (update == 33) {
        EXPECT_TRUE(a.empty() && b.empty()) << "the streaks meet and leave";
      }
      if (update < 30) {
        EXPECT_EQ(ship->y, 240) << update;
      }
      if (update == 30) {
        EXPECT_EQ(ship->x, r);
        EXPECT_EQ(ship->y, 160);
        EXPECT_GE(slotOf(&ship->exhaustFlame), 0);
        EXPECT_EQ(ship->exhaustFlame.x, r);
        EXPECT_EQ(ship->exhaustFlame.y, 168);
      }
      EXPECT_EQ(ship->blinking, update < 120 ? 1 : 0) << update;
    }
    // Resets the core and globals so ship 2 starts from the same clean state as ship 1.
    TearDown();
    SetUp();
  }
}

// Holding a key adds 2 a frame (0, 2, 4) and releasing takes 1 a frame back to 0. Pressing up from
// rest gives −2.
TEST_F(PlayerTest, SpeedsRiseByTwoAndFallByOne) {
  Player* ship = flyingShip(1, 1, 0);
  const struct {
    int key;
    bool held;
    int32_t vy;
  } steps[] = {{kDown, true, 2},  {kDown, true, 4},  {kDown, false, 3}, {kDown, false, 2},
               {kDown, false, 1}, {kDown, false, 0}, {kUp, true, -2}};
  for (const auto& s : steps) {
    hold(s.key, s.held);
    frame();
    EXPECT_EQ(ship->vy, s.vy);
  }
  // A speed of 3, still below the limit, gains 2.
  hold(kUp, false);
  ship->vx = 3;
  hold(kRight, true);
  frame();
  EXPECT_EQ(ship->vx, 5);
}

// Starting at x 60, holding left moves the camera down 1 a frame to its floor of 0, and the ship
// never goes below cameraX + 16. Holding right for 120 frames stops the camera at 63 and the ship
// at 63 + 240 = 303.
TEST_F(PlayerTest, TheCameraFollowsAndTheShipKeepsInsideTheWindow) {
  Player* ship = flyingShip(1, 1, 0, 60, 100);
  hold(kLeft, true);
  for (int i = 0; i < 40; ++i) {
    const int32_t before = cameraX;
    frame();
    EXPECT_EQ(cameraX, std::max(before - 1, 0));
    EXPECT_GE(ship->x, cameraX + 16);
  }
  EXPECT_EQ(cameraX, 0);
  EXPECT_EQ(ship->x, 16);
  hold(kLeft, false);
  hold(kRight, true);
  for (int i = 0; i < 120; ++i) frame();
  EXPECT_EQ(cameraX, 63);
  EXPECT_EQ(ship->x, cameraX + 240);
}

// flyingShip starts the bank at step 4, which is level. Holding right adds a step every fourth
// frame, up to 8 at frame 16, and it stays there. Releasing brings it back to 4 within 20 frames.
TEST_F(PlayerTest, TheBankMovesOneStepEveryFourFramesAndLevelsOut) {
  Player* ship = flyingShip(1, 1, 0);
  hold(kRight, true);
  std::vector<int32_t> banks;
  for (int i = 0; i < 24; ++i) {
    frame();
    banks.push_back(ship->step);
  }
  // Frames 4, 8, 12 and 16 bank one step further.
  EXPECT_EQ(banks[2], 4);
  EXPECT_EQ(banks[3], 5);
  EXPECT_EQ(banks[6], 5);
  EXPECT_EQ(banks[7], 6);
  EXPECT_EQ(banks[14], 7);
  EXPECT_EQ(banks[15], 8);
  EXPECT_EQ(banks[23], 8);
  hold(kRight, false);
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(ship->step, 4);
}

// From y 20 at −4 the ship reaches 16. There holding up stops adding speed, and the speed falls by
// 1 a frame, carrying the ship on to 10.
TEST_F(PlayerTest, VerticalSpeedMayCarryTheShipPastItsLimits) {
  Player* ship = flyingShip(1, 1, 0, 160, 20);
  ship->vy = -4;
  hold(kUp, true);
  std::vector<int32_t> ys;
  for (int i = 0; i < 6; ++i) {
    frame();
    ys.push_back(ship->y);
  }
  // Above 16 it still pushes at −4; then the speed dies away: 16, 13, 11, 10, 10.
  EXPECT_EQ(ys, (std::vector<int32_t>{16, 13, 11, 10, 10, 10}));
}

// Runs the ship under the kStage6 build profile in place of the default one.
class LaterCameraTest : public ShipTest {
 protected:
  StageBuild profile() const override { return kStage6; }
};

// Under kStage6 the camera steps by 2 (10, 8, … 0) and the ship casts no shadow. The window's left
// edge is 32 at camera 0. At camera 63 the right edge is 63 / 2 + 256 = 287, using integer
// halving.
TEST_F(LaterCameraTest, TheCameraMovesTwoAndTheWindowFollowsHalfOfIt) {
  Player* ship = flyingShip(1, 1, 0, 100, 100);
  EXPECT_FALSE(ship->castsShadow());
  cameraX = 10;
  hold(kLeft, true);
  std::vector<int32_t> cameras;
  for (int i = 0; i < 6; ++i) {
    frame();
    cameras.push_back(cameraX);
  }
  EXPECT_EQ(cameras, (std::vector<int32_t>{8, 6, 4, 2, 0, 0}));
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_EQ(ship->x, 32);
  hold(kLeft, false);
  hold(kRight, true);
  for (int i = 0; i < 100; ++i) frame();
  EXPECT_EQ(cameraX, 63);
  EXPECT_EQ(ship->x, 63 / 2 + 256);
}

// The camera values each frame while holding left from 10 and right from 62. The last two fields
// are the ship's x after pushing to each end of the camera range.
struct CameraCase {
  const char* name;
  StageBuild profile;
  std::vector<int32_t> leftFromTen, rightFromSixtyTwo;
  int32_t leftmostAtZero, rightmostAtSixtyThree;  // the ship's x held to the window
};
// Lets gtest print a case by its name.
void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }

class CameraProfileTest : public ShipTest, public ::testing::WithParamInterface<CameraCase> {
 protected:
  StageBuild profile() const override { return GetParam().profile; }
};

// The camera's step and the window the ship is held to, under each installed profile; a new
// ship blinks every other frame while it waits, with or without a blink pass.
TEST_P(CameraProfileTest, TheCameraStepsAndTheShipKeepsToItsProgramsWindow) {
  const CameraCase& c = GetParam();
  Player* ship = flyingShip(1, 1, 0, 100, 100);
  const struct {
    int key;
    int32_t start;
    const std::vector<int32_t>& cameras;
  } holds[] = {{kLeft, 10, c.leftFromTen}, {kRight, 62, c.rightFromSixtyTwo}};
  for (const auto& h : holds) {
    // The camera is set directly, then the key is held for as many frames as there are expected
    // values.
    cameraX = h.start;
    hold(h.key, true);
    std::vector<int32_t> cameras;
    for (size_t i = 0; i < h.cameras.size(); ++i) {
      frame();
      cameras.push_back(cameraX);
    }
    EXPECT_EQ(cameras, h.cameras);
    hold(h.key, false);
  }
  // 80 frames left and 150 right are enough to reach camera 0 and 63 under every profile listed.
  cameraX = 0;
  hold(kLeft, true);
  for (int i = 0; i < 80; ++i) frame();
  EXPECT_EQ(cameraX, 0);
  EXPECT_EQ(ship->x, c.leftmostAtZero);
  hold(kLeft, false);
  hold(kRight, true);
  for (int i = 0; i < 150; ++i) frame();
  EXPECT_EQ(cameraX, 63);
  EXPECT_EQ(ship->x, c.rightmostAtSixtyThree);
}

// A new ship casts a shadow exactly when the profile says one is made at creation. Its blink phase
// must change on every one of its first six frames.
TEST_P(CameraProfileTest, ARespawningShipBlinksEveryOtherFrame) {
  Player* ship = makeShip(1, 1, 0);
  EXPECT_EQ(ship->castsShadow(), GetParam().profile.objects.shadowAtCreation);
  std::vector<int32_t> phases;
  for (int i = 0; i < 6; ++i) {
    frame();
    phases.push_back(ship->blinkPhase);
  }
  EXPECT_EQ(ship->blinking, 1);
  for (size_t i = 1; i < phases.size(); ++i) EXPECT_NE(phases[i], phases[i - 1]) << i;
}

// Stage2 and Stage5 share a step of 1 and a window of 16 to camera + 240. Stage6 steps by 2, from
// 32 to camera / 2 + 256. All three hold the camera at 63 when going right from 62. The lambda
// names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Profiles, CameraProfileTest,
                         ::testing::Values(CameraCase{"Stage2", kStage2, {9, 8, 7, 6, 5, 4}, {63, 63}, 16, 63 + 240},
                                           CameraCase{"Stage5", kStage5, {9, 8, 7, 6, 5, 4}, {63, 63}, 16, 63 + 240},
                                           CameraCase{
                                               "Stage6", kStage6, {8, 6, 4, 2, 0, 0}, {63, 63}, 32, 63 / 2 + 256}),
                         [](const auto& test) { return std::string(test.param.name); });

// The pointer at (170, 90) lies right of and above the centre (160, 100), so right and up are
// held. With the left button down, fire is latched on held frames 4, 7 and 10, every third frame
// after the first three.
TEST_F(PlayerTest, MouseAndJoystickWriteTheBoundKeys) {
  // The mouse: motion against (160, 100), the left button latching presses, the right the bomb.
  // Ship 2's beam only looks at the held key, so the latched presses stay for the test to see.
  Player* ship = flyingShip(1, 2, 0);
  ship->mainWeapon = 1;
  ship->controller = 2;
  mouse.leftDown = 1;
  std::vector<int> latched;
  for (int held = 1; held <= 10; ++held) {
    mouse.x = 170;
    mouse.y = 90;
    frame();
    EXPECT_EQ(keyDown[kRight], 1);
    EXPECT_EQ(keyDown[kLeft], 0);
    EXPECT_EQ(keyDown[kUp], 1);
    EXPECT_EQ(keyDown[kDown], 0);
    EXPECT_EQ(mouse.x, 160) << "the pointer goes back every frame";
    if (keyPressed[kFire]) latched.push_back(held);
    // Clearing the latch each frame makes every new latch show up on its own frame.
    keyPressed[kFire] = 0;  // as the weapon would take it
  }
  EXPECT_EQ(latched, (std::vector<int>{4, 7, 10}));
  mouse.leftDown = 0;
  mouse.rightDown = 1;
  mouse.x = 160;
  mouse.y = 100;
  // The right button alone gives the bomb and no fire. A pointer at the centre holds no direction.
  frame();
  EXPECT_EQ(keyDown[kFire], 0);
  EXPECT_EQ(keyDown[kBomb], 1);
  EXPECT_EQ(keyDown[kRight] + keyDown[kLeft] + keyDown[kUp] + keyDown[kDown], 0);

  // The joystick: readings strictly beyond the centre ± 50.
  ship->controller = 3;
  mouse.rightDown = 0;
  // The axes are set to large readings, then the centre is placed just around them. A gap of
  // exactly 50 gives nothing, a gap of 51 gives a direction, and moving the centre the other way
  // flips it.
  pc::joystickPlug(0, true);
  pc::joystickAxis(0, 0, 20000);
  pc::joystickAxis(0, 1, -20000);
  const int32_t rx = joystickAxisX(), ry = joystickAxisY();
  const struct {
    int32_t centreX, centreY;
    int right, left, down, up;
  } cases[] = {{rx - 50, ry + 50, 0, 0, 0, 0}, {rx - 51, ry + 51, 1, 0, 0, 1}, {rx + 51, ry - 51, 0, 1, 1, 0}};
  for (const auto& c : cases) {
    joystickCentreX = c.centreX;
    joystickCentreY = c.centreY;
    frame();
    EXPECT_EQ(keyDown[kRight], c.right) << c.centreX;
    EXPECT_EQ(keyDown[kLeft], c.left) << c.centreX;
    EXPECT_EQ(keyDown[kDown], c.down) << c.centreY;
    EXPECT_EQ(keyDown[kUp], c.up) << c.centreY;
  }
  // Joystick button 1 maps to the bomb, not to fire.
  pc::joystickButton(0, 1, true);
  frame();
  EXPECT_EQ(keyDown[kBomb], 1);
  EXPECT_EQ(keyDown[kFire], 0);
}

// All six keys are bound to entry 0, and every input is pressed. Whatever the controller, entry 0
// must not be written, the ship must stay at x 160, no shot may appear and no bomb may be spent.
TEST_F(PlayerTest, UnboundControlsLeaveEntryZeroAloneAndTheShipStill) {
  for (const int32_t controller : {1, 2, 3}) {
    Player* ship = flyingShip(1, 2, 0);
    ship->setKeys(0, 0, 0, 0, 0, 0);
    ship->controller = controller;
    mouse.leftDown = mouse.rightDown = 1;
    mouse.x = 300;
    pc::joystickPlug(0, true);
    pc::joystickAxis(0, 0, 32767);
    pc::joystickButton(0, 0, true);
    pc::joystickButton(0, 1, true);
    keyDown[0] = 0;
    for (int i = 0; i < 10; ++i) {
      frame();
      EXPECT_EQ(keyDown[0], 0) << controller;
      EXPECT_EQ(keyPressed[0], 0) << controller;
    }
    EXPECT_EQ(ship->x, 160) << controller;
    EXPECT_TRUE(listed<AngledShot>().empty()) << controller;
    EXPECT_EQ(p1BombCounter.count, 3) << controller;
    TearDown();
    SetUp();
  }
}

// Frames (from 1) in which a shot sound started.
std::vector<int> firingFrames(int frames) {
  // The sound log is cleared each frame. A frame is recorded once if any shot sound started on the
  // weapon voice; the break skips further matches in the same frame.
  std::vector<int> fired;
  for (int f = 1; f <= frames; ++f) {
    pc::clearSoundStarts();
    objectList.runFrame();
    for (const auto& s : pc::soundStarts())
      if (s.sample == &ObjectCoreTest::testSamples()[kSoundShot] && s.voice == kWeaponVoice) {
        fired.push_back(f);
        break;
      }
  }
  return fired;
}

// press sets keyDown and nothing releases it, so fire stays held for all 48 frames. Ship 1's
// vulcan still fires only one burst of five shots, two frames apart. Ship 2's fan repeats: five
// shots three frames apart, then the next burst begins 21 frames after the last shot.
TEST_F(PlayerTest, FireSchedulesByShipAndWeapon) {
  const struct {
    const char* what;
    int32_t type, weapon;
    std::vector<int> frames;
  } cases[] = {
      {"ship 1 vulcan, level 5: one burst per press", 1, 0, {1, 3, 5, 7, 9}},
      {"ship 1 homing lasers: two straight shots", 1, 1, {1, 4}},
      {"ship 2 fan held: bursts of five, again after 34 frames", 2, 0, {1, 4, 7, 10, 13, 34, 37, 40, 43, 46}},
  };
  for (const auto& c : cases) {
    Player* ship = flyingShip(1, c.type, 0, 160, 150);
    ship->mainWeapon = c.weapon;
    press(kFire);
    EXPECT_EQ(firingFrames(48), c.frames) << c.what;
    TearDown();
    SetUp();
  }
}

// Each shot is recorded as its x offset from the ship, its direction index and its damage. Level
// 2, for example, gives one straight shot of 20 and two shots of 10 in directions 2 and 22, one on
// either side of 0.
TEST_F(PlayerTest, VolleysByShotLevel) {
  struct Shot {
    int32_t dx, direction, damage;
    // The defaulted comparison gives the multiset its order, so volleys compare regardless of the
    // order the shots are listed in.
    auto operator<=>(const Shot&) const = default;
  };
  const std::vector<Shot> volleys[6] = {
      {{0, 0, 20}},
      {{-6, 0, 15}, {6, 0, 15}},
      {{0, 0, 20}, {0, 2, 10}, {0, 22, 10}},
      {{-6, 0, 15}, {6, 0, 15}, {0, 2, 10}, {0, 22, 10}},
      {{0, 0, 15}, {0, 1, 10}, {0, 2, 10}, {0, 22, 10}, {0, 23, 10}},
      {{-6, 0, 15}, {6, 0, 15}, {0, 2, 10}, {0, 3, 10}, {0, 21, 10}, {0, 22, 10}},
  };
  for (int32_t level = 0; level < 6; ++level) {
    Player* ship = flyingShip(1, 2, 0, 160, 150);
    ship->shotLevel = level;
    press(kFire);
    frame();
    std::multiset<Shot> got;
    for (AngledShot* shot : listed<AngledShot>()) {
      // The shots have made their first move already.
      int32_t direction = -1;
      for (int32_t d = 0; d < kDirections; ++d)
        if (3 * directionDx[d] == shot->vx && 4 * directionDy[d] == shot->vy) direction = d;
      // The first move is subtracted so dx is measured from where the shot was made.
      got.insert({shot->x - shot->vx - ship->x, direction, shot->damage});
    }
    EXPECT_EQ(got, std::multiset<Shot>(volleys[level].begin(), volleys[level].end())) << "level " << level;
    TearDown();
    SetUp();
  }
}

// A plain hit starts a 30-frame death. Protection or invulnerability alone turns it away. A shield
// takes the hit instead: it is removed, protection becomes 80, the boom plays and 100 particles
// appear. The last case shows the shield is used up even while invulnerable.
TEST_F(PlayerTest, HitsShieldsAndProtection) {
  const struct {
    const char* what;
    int32_t respawnTimer, shieldState, invulnerable;
    int32_t deathTimer, shieldAfter, timerAfter;
  } cases[] = {
      {"alive", 0, 0, 0, 30, 0, 0},
      {"protected", 50, 0, 0, 0, 0, 50},
      {"invulnerable", 0, 0, 1, 0, 0, 0},
      {"shielded", 0, 1, 0, 0, 0, 80},
      {"shielded while protected", 40, 1, 0, 0, 0, 80},
      {"shield arriving, invulnerable", 50, 2, 1, 0, 0, 80},
  };
  for (const auto& c : cases) {
    Player* ship = flyingShip(1, 1, 0);
    ship->respawnTimer = c.respawnTimer;
    ship->shieldState = c.shieldState;
    playersInvulnerable = c.invulnerable;
    ship->hit();
    EXPECT_EQ(ship->deathTimer, c.deathTimer) << c.what;
    EXPECT_EQ(ship->shieldState, c.shieldAfter) << c.what;
    EXPECT_EQ(ship->respawnTimer, c.timerAfter) << c.what;
    const bool shieldHit = c.shieldState != 0;
    EXPECT_EQ(sounds(kSoundBoom2, kShipVoice), shieldHit ? 1 : 0) << c.what;
    const std::vector<ShipEffect> left = effects();
    EXPECT_EQ(std::count(left.begin(), left.end(), ShipEffect::particle), shieldHit ? 100 : 0) << c.what;
    if (shieldHit || c.deathTimer) {
      EXPECT_EQ(ship->blinking, 1) << c.what;
    }
    TearDown();
    SetUp();
  }
}

// After the 30 frames of death the ship waits at (0, 240) with 120 frames of protection. Shot and
// spread levels go back to 5 and 0, and the launchers go back to level 1 with powers 100 and 30.
// The weapon choices stay. One life and one bomb are taken, and the flame is removed from the
// list.
TEST_F(PlayerTest, DeathWithLivesLeftResetsTheWeaponsAndRespawns) {
  Player* ship = flyingShip(1, 1, 0);
  ship->spreadLevel = 3;
  ship->shotLevel = 11;
  ship->mainWeapon = 1;
  ship->sideWeapon = 0;
  ship->arcMissileLauncher.setLevel(3);
  ship->homingLaserLauncher.setLevel(4);
  ship->shieldState = 0;
  ship->hit();
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(ship->deathTimer, 0);
  EXPECT_EQ(ship->respawnTimer, 120);
  EXPECT_EQ(ship->x, 0);
  EXPECT_EQ(ship->y, 240);
  EXPECT_EQ(ship->shotLevel, 5);
  EXPECT_EQ(ship->spreadLevel, 0);
  EXPECT_EQ(ship->mainWeapon, 1) << "the weapon choice stays";
  EXPECT_EQ(ship->sideWeapon, 0);
  EXPECT_EQ(ship->arcMissileLauncher.level, 1);
  EXPECT_EQ(ship->homingLaserLauncher.level, 1);
  EXPECT_EQ(ship->homingLaserLauncher.power, 100);
  EXPECT_EQ(ship->homingMissileLauncher.power, 30);
  EXPECT_EQ(p1LifeCounter.count, 2);
  EXPECT_EQ(p1BombCounter.count, 2);
  EXPECT_EQ(slotOf(&ship->exhaustFlame), -1);
  EXPECT_EQ(player1, ship);
  // Back through the waiting phase, as a new ship.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(ship->y, 160);
}

// On the last life both counters reach 0 and the ship leaves the object list. player1 is cleared
// and the ship is kept in parkedPlayer1; ShipTest still deletes it.
TEST_F(PlayerTest, DeathOfTheLastLifeParksTheShip) {
  Player* ship = flyingShip(1, 1, 0);
  p1LifeCounter.setCount(1);
  ship->hit();
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(p1LifeCounter.count, 0);
  EXPECT_EQ(p1BombCounter.count, 0);
  EXPECT_EQ(slotOf(ship), -1);
  EXPECT_EQ(player1, nullptr);
  EXPECT_EQ(parkedPlayer1, ship);
}

// Starting at x 200 with vx 4, the dying ship moves 1 to 7 a frame until it is held at 304. It
// stays within y 16 to 184, and its flame stays 8 below it.
TEST_F(PlayerTest, ADyingShipDriftsWithItsSpeedInsideTheArea) {
  Player* ship = flyingShip(1, 1, 0, 200, 100);
  ship->vx = 4;
  ship->hit();
  int32_t before = ship->x;
  for (int i = 0; i < 29; ++i) {
    frame();
    if (ship->x < 304) {
      EXPECT_GE(ship->x - before, 1);
      EXPECT_LE(ship->x - before, 7);
    }
    EXPECT_LE(ship->x, 304);
    EXPECT_GE(ship->y, 16);
    EXPECT_LE(ship->y, 184);
    EXPECT_EQ(ship->exhaustFlame.y, ship->y + 8);
    before = ship->x;
  }
  EXPECT_EQ(ship->x, 304);
  // 25 frames of explosions, each A, two E and D; then 5 quiet frames.
  EXPECT_EQ(sounds(kSoundBoom2, kShipVoice), 25);
}

// Rolls 0 to 3 give a weapon item, 4 and 5 a missile, 6 and 7 homing, 8 a bomb and 9 a shield.
// Seeds are tried until all ten rolls have been seen, or up to seed 199.
TEST_F(PlayerTest, TheDroppedItemIsChosenByTheGenerator) {
  const ShipEffect byRoll[10] = {ShipEffect::weaponItem, ShipEffect::weaponItem,  ShipEffect::weaponItem,
                                 ShipEffect::weaponItem, ShipEffect::missileItem, ShipEffect::missileItem,
                                 ShipEffect::homingItem, ShipEffect::homingItem,  ShipEffect::bombItem,
                                 ShipEffect::shieldItem};
  std::set<int> rollsSeen;
  for (uint32_t seed = 1; rollsSeen.size() < 10 && seed < 200; ++seed) {
    // The draws before the item: the blink phase; 25 frames of 8 offsets, the ExplosionA's blink
    // phase, the particle's 3, the spark's 3, the debris chunk's 4 and 2 jitters; 5 frames of 2.
    dosSrand(seed);
    // 1 + 25 × (8 + 1 + 3 + 3 + 4 + 2) + 5 × 2 = 536 draws come before the draw that picks the
    // item.
    for (int i = 0; i < 1 + 25 * 21 + 5 * 2; ++i) dosRand();
    const int roll = dosRand() % 10;
    rollsSeen.insert(roll);

    Player* ship = flyingShip(1, 1, 0);
    // Reseeded after the ship is made, so the prediction only counts draws from the hit onward.
    dosSrand(seed);
    ship->hit();
    for (int i = 0; i < 30; ++i) frame();
    const std::vector<ShipEffect> left = effects();
    const int items = static_cast<int>(
        std::count_if(left.begin(), left.end(), [](ShipEffect e) { return e >= ShipEffect::weaponItem; }));
    EXPECT_EQ(items, 1) << seed;
    EXPECT_NE(std::find(left.begin(), left.end(), byRoll[roll]), left.end()) << "seed " << seed << " roll " << roll;
    TearDown();
    SetUp();
  }
  EXPECT_EQ(rollsSeen.size(), 10u);
}

// Each case runs twice from the same start: first while dying, expecting no change and no sound,
// then normally. The dying pass leaves the fields as they were, so the second pass starts from the
// "before" values. On ship 1, A is the homing laser and B the vulcan, which raises shot by 2 and
// spread by 1 up to 13 and 4. On ship 2, A is the fan and B the beam.
TEST_F(PlayerTest, ItemsByShipTypeAndState) {
  enum Op { weaponA, weaponB, missile, homing, shield };
  struct Fields {
    int32_t mainWeapon, shotLevel, spreadLevel, sideWeapon, arc, homingMissile, homingLaser, shieldState;
  };
  const struct {
    const char* what;
    int32_t type;
    Fields before;
    Op op;
    Fields after;
    int32_t sound;  // on voice 6; -1 none
  } cases[] = {
      {"1: A switches to homing lasers", 1, {0, 5, 0, 2, 1, 1, 1, 0}, weaponA, {1, 5, 0, 2, 1, 1, 1, 0}, kSoundHLaser},
      {"1: A raises the homing lasers", 1, {1, 5, 0, 2, 1, 1, 3, 0}, weaponA, {1, 5, 0, 2, 1, 1, 4, 0}, kSoundPowerUp},
      {"1: A at the homing-laser cap", 1, {1, 5, 0, 2, 1, 1, 4, 0}, weaponA, {1, 5, 0, 2, 1, 1, 4, 0}, kSoundPowerUp},
      {"1: B switches back, levels kept", 1, {1, 9, 2, 2, 1, 1, 3, 0}, weaponB, {0, 9, 2, 2, 1, 1, 3, 0}, -1},
      {"1: B raises the vulcan", 1, {0, 11, 3, 2, 1, 1, 1, 0}, weaponB, {0, 13, 4, 2, 1, 1, 1, 0}, kSoundPowerUp},
      {"1: B at the vulcan cap", 1, {0, 13, 4, 2, 1, 1, 1, 0}, weaponB, {0, 13, 4, 2, 1, 1, 1, 0}, kSoundPowerUp},
      {"2: A switches back to the fan", 2, {1, 3, 2, 2, 1, 1, 1, 0}, weaponA, {0, 3, 2, 2, 1, 1, 1, 0}, -1},
      {"2: A at the fan cap", 2, {0, 5, 0, 2, 1, 1, 1, 0}, weaponA, {0, 5, 0, 2, 1, 1, 1, 0}, kSoundPowerUp},
      {"2: B switches to the beam", 2, {0, 3, 2, 2, 1, 1, 1, 0}, weaponB, {1, 3, 2, 2, 1, 1, 1, 0}, kSoundLaserV},
      {"2: B at the beam cap", 2, {1, 3, 4, 2, 1, 1, 1, 0}, weaponB, {1, 3, 4, 2, 1, 1, 1, 0}, kSoundPowerUp},
      {"missile switches", 2, {0, 0, 0, 1, 2, 2, 1, 0}, missile, {0, 0, 0, 0, 2, 2, 1, 0}, kSoundMissile},
      {"missile raises to 3", 1, {0, 5, 0, 0, 2, 1, 1, 0}, missile, {0, 5, 0, 0, 3, 1, 1, 0}, kSoundMissile},
      {"missile at 3", 1, {0, 5, 0, 0, 3, 1, 1, 0}, missile, {0, 5, 0, 0, 3, 1, 1, 0}, kSoundMissile},
      {"homing switches", 1, {0, 5, 0, 0, 2, 2, 1, 0}, homing, {0, 5, 0, 1, 2, 2, 1, 0}, kSoundHMissile},
      {"homing at 3", 2, {0, 0, 0, 1, 1, 3, 1, 0}, homing, {0, 0, 0, 1, 1, 3, 1, 0}, kSoundHMissile},
      {"shield arrives", 1, {0, 5, 0, 2, 1, 1, 1, 0}, shield, {0, 5, 0, 2, 1, 1, 1, 2}, -1},
      {"shield while shielded", 1, {0, 5, 0, 2, 1, 1, 1, 1}, shield, {0, 5, 0, 2, 1, 1, 1, 1}, -1},
  };
  for (const auto& c : cases) {
    Player* ship = flyingShip(1, c.type, 0);
    const Fields& b = c.before;
    ship->mainWeapon = b.mainWeapon;
    ship->shotLevel = b.shotLevel;
    ship->spreadLevel = b.spreadLevel;
    ship->sideWeapon = b.sideWeapon;
    ship->arcMissileLauncher.setLevel(b.arc);
    ship->homingMissileLauncher.setLevel(b.homingMissile);
    ship->homingLaserLauncher.setLevel(b.homingLaser);
    ship->shieldState = b.shieldState;
    for (const bool blocked : {true, false}) {
      // First while dying: nothing happens.
      ship->deathTimer = blocked ? 3 : 0;
      pc::clearSoundStarts();
      switch (c.op) {
        case weaponA:
          ship->collectWeaponA();
          break;
        case weaponB:
          ship->collectWeaponB();
          break;
        case missile:
          ship->collectMissile();
          break;
        case homing:
          ship->collectHoming();
          break;
        case shield:
          ship->collectShield();
          break;
      }
      const Fields& a = blocked ? c.before : c.after;
      EXPECT_EQ(ship->mainWeapon, a.mainWeapon) << c.what << (blocked ? " (dying)" : "");
      EXPECT_EQ(ship->shotLevel, a.shotLevel) << c.what;
      EXPECT_EQ(ship->spreadLevel, a.spreadLevel) << c.what;
      EXPECT_EQ(ship->sideWeapon, a.sideWeapon) << c.what;
      EXPECT_EQ(ship->arcMissileLauncher.level, a.arc) << c.what;
      EXPECT_EQ(ship->homingMissileLauncher.level, a.homingMissile) << c.what;
      EXPECT_EQ(ship->homingLaserLauncher.level, a.homingLaser) << c.what;
      EXPECT_EQ(ship->shieldState, a.shieldState) << c.what;
      // Exactly one sound may start, and only when the case names one.
      const size_t started = pc::soundStarts().size();
      EXPECT_EQ(started, (!blocked && c.sound >= 0) ? 1u : 0u) << c.what;
      if (!blocked && c.sound >= 0) {
        EXPECT_TRUE(heard({{c.sound, kItemVoice}})) << c.what;
      }
    }
    TearDown();
    SetUp();
  }
}

// collectShield sets protection to 80. For the nine frames while the ring closes the timer reads
// 50 and the state stays 2. On the tenth frame the shield is fully on. After 50 more frames
// protection is gone, so the next hit only strips the shield and the ship does not die.
TEST_F(PlayerTest, AShieldArrivesAndClosesOnTheShip) {
  Player* ship = flyingShip(1, 1, 0);
  ship->collectShield();
  EXPECT_EQ(ship->respawnTimer, 80);
  for (int i = 0; i < 9; ++i) {
    frame();
    EXPECT_EQ(ship->shieldState, 2) << i;
    EXPECT_EQ(ship->respawnTimer, 50) << "held while the ring closes";
  }
  frame();
  EXPECT_EQ(ship->shieldState, 1);
  EXPECT_EQ(ship->animation, frames::ship0::shielded);
  for (int i = 0; i < 50; ++i) frame();
  EXPECT_EQ(ship->respawnTimer, 0);
  ship->hit();
  EXPECT_EQ(ship->shieldState, 0);
  EXPECT_EQ(ship->animation, frames::ship0::plain);
  EXPECT_EQ(ship->deathTimer, 0);
}

// With one bomb, the press spends it and plays the bomb sound. The second press at zero plays
// nothing but is still taken from keyPressed.
TEST_F(PlayerTest, TheBombKeySpendsABombOnlyWhileAnyAreLeft) {
  flyingShip(1, 1, 0);
  p1BombCounter.setCount(1);
  press(kBomb);
  frame();
  EXPECT_EQ(p1BombCounter.count, 0);
  EXPECT_EQ(sounds(kSoundBombShot, kShipVoice), 1);
  press(kBomb);
  frame();
  EXPECT_EQ(sounds(kSoundBombShot, kShipVoice), 1);
  EXPECT_EQ(keyPressed[kBomb], 0) << "the press is taken all the same";
}

// Only the dying ship's flame leaves the list. The other flame stays listed and keeps following
// its own ship, 8 below it.
TEST_F(PlayerTest, TwoShipsEachKeepTheirFlame) {
  Player* one = flyingShip(1, 1, 0, 100, 100);
  Player* two = flyingShip(2, 2, 1, 200, 120);
  one->hit();
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(slotOf(&one->exhaustFlame), -1);
  EXPECT_GE(slotOf(&two->exhaustFlame), 0);
  EXPECT_EQ(two->exhaustFlame.x, two->x);
  EXPECT_EQ(two->exhaustFlame.y, two->y + 8);
}

}  // namespace
