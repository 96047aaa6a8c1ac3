// The stage programs' shared flow without a whole program: joins and continues, the tally, the
// clear and game-over sequences and the hand-over, each driven by a StageProgram record: stage
// 2's, and a test record that differs from it wherever a record can.
#include "engine/stage_flow.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/credits.h"
#include "engine/game_handover.h"
#include "engine/keyboard.h"
#include "engine/map_frames.h"
#include "engine/palette.h"
#include "pc/soundkit.h"
#include "sortie2/stage2.h"
#include "sortie5/stage5.h"
#include "stage/end_sequences.h"
#include "stage/joins.h"
#include "stage/loop_steps.h"
#include "stage/stage_sounds.h"
#include "stage/start_up.h"
#include "stage/tally.h"
#include "tests/unit/playfield_support.h"

namespace {

int32_t clearFrameExtras = 0;
void countClearFrameExtra() { ++clearFrameExtras; }

void spawnNothing(const SpawnRecord&) {}

// A program unlike stage 2 wherever the record allows: a steady fly-out of 200 frames fading
// from frame 141, tints over all 256 entries, fades that wait a tick a pass, one cycled range,
// no preparation, and a hand-over whenever lives or credits are left, marked '6'.
constinit const StageProgram kTestProgram{
    .entries = {.onePlayerScript = "test1.scr",
                .twoPlayerScript = "test2.scr",
                .map = "test.map",
                .upperMap = nullptr,
                .tiles = "test.til",
                .palette = "test.pal"},
    .startUp = {.order = StartUpOrder::screenFirst,
                .keysAtCreation = true,
                .darkBlueFill = false,
                .mousePlacedEarly = false},
    .sound = &kStage2Sound,
    .build = kStage2,
    .art = {.enemies = nullptr, .signs = {}, .hud = nullptr},
    .frames = {.scroll = scrollMapFrame,
               .scrollBy = nullptr,
               .introScroll = scrollMapFrame,
               .pauseFrame = scrollMapFrame,
               .tail = &kWindowTail},
    .keepAlive = {.playing = 39200, .paused = 47040},
    .preparation = {.paleTarget = false, .takeControls = false, .stampMusicStart = false},
    .colourCycle = {.first = 224, .ranges = 1},
    .clearFrameExtra = countClearFrameExtra,
    .flyOut = {.frames = 200, .speedUpEvery = 0, .firstFadeFrame = 141},
    .fades = {.tintFirst = 0, .tintEnd = 256, .fadeWait = 1},
    .handover = {.rule = HandoverRule::livesOrCreditsLeft, .stageDigit = '6'},
    .spawning = {.create = spawnNothing, .lead = 20},
};

// What each frame showed: the lines it scrolled and the colours of entries 0 and 1 (the fades
// of earlier frames).
struct FrameNote {
  int32_t lines;
  uint8_t entry0[3];
  uint8_t entry1[3];
};
std::vector<FrameNote> frameNotes;

void noteFrame() {
  FrameNote note{tileMap.scrolled, {}, {}};
  std::memcpy(note.entry0, palette.current, 3);
  std::memcpy(note.entry1, palette.current + 3, 3);
  frameNotes.push_back(note);
}
int32_t windowEdge() { return cameraX; }
void showNothing() {}
const FrameTail kNotingTail{noteFrame, windowEdge, showNothing, noPlayerPresent};

constexpr uint8_t kGrey = 30;

class StageFlowTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    loadFixtureMap();
    tileMap.fillScreen();
    installFrameTail(kNotingTail);
    frameNotes.clear();
    clearFrameExtras = 0;
    stageCleared = 0;
    playersInvulnerable = 0;
    std::memset(medalCounts, 0, sizeof medalCounts);
    parkedPlayer1 = parkedPlayer2 = nullptr;
    keyPressed.clear();
    keyDown.clear();
    uint8_t grey[768];
    std::memset(grey, kGrey, sizeof grey);
    palette.setColors(grey);
    palette.setTarget(grey);
    std::memset(stagePalettes, 20, sizeof stagePalettes);
    // The bare tick clock: the fades that wait between passes need time to pass.
    modInstallTickTimer();
  }
  void TearDown() override {
    modRemoveTickTimer();
    removeTally(0);
    removeTally(1);
    delete parkedPlayer1;
    delete parkedPlayer2;
    parkedPlayer1 = parkedPlayer2 = nullptr;
    PlayfieldTest::TearDown();
  }

  // Keyboard controllers; player 1 on the arrows, Ctrl, Alt; player 2 on letters.
  static void configureKeys(StageRun& run) {
    run.config.controllers = {0, 0};
    run.config.keys = {{{0x48, 0x50, 0x4B, 0x4D, 0x1D, 0x38}, {0x11, 0x1F, 0x1E, 0x20, 0x2A, 0x2C}}};
  }
  static bool keysAre(const Player& ship, const std::array<uint8_t, 6>& keys) {
    for (int i = 0; i < 6; ++i)
      if (ship.keys[i] != keys[static_cast<size_t>(i)]) return false;
    return true;
  }
  static bool keysTaken(const Player& ship) { return keysAre(ship, {}); }
  // A ship whose last life is gone: off the list, kept for a continue, keys as the warp left them.
  static Player* parkedShip(int p, int32_t mark) {
    auto* ship = new Player(p, p, p - 1);
    objectList.remove(ship);
    ship->setKeys(0, 0, 0, 0, 0, 0);
    ship->x = mark;
    return ship;
  }
};

TEST_F(StageFlowTest, AJoiningPlayerGetsANewShipOfTheOtherLookWithItsKeysAndSpendsACredit) {
  StageRun run{kStage2Program};
  configureKeys(run);
  player1 = presentShip(1);  // look 0
  credits = 2;
  run.gameOverCountdown = 17;

  joinPlayer(run, 2, false);  // no bomb key pressed
  EXPECT_EQ(player2, nullptr);
  keyPressed[0x2C] = 1;
  joinPlayer(run, 2, false);
  ASSERT_NE(player2, nullptr);
  EXPECT_EQ(player2->variant, 1);
  EXPECT_EQ(player2->controller, 1);
  EXPECT_TRUE(keysAre(*player2, run.config.keys[1]));
  EXPECT_NE(slotOf(player2), -1);
  EXPECT_EQ(p2BombCounter.count, 2);
  EXPECT_EQ(p2LifeCounter.count, 4);
  EXPECT_EQ(credits, 1);
  EXPECT_EQ(run.gameOverCountdown, 200);
  EXPECT_EQ(palette.current[3], 20);  // the stage palette instead of the grey

  // Without a credit nobody joins, signal or not.
  objectList.remove(player2);
  delete player2;
  player2 = nullptr;
  credits = 0;
  joinPlayer(run, 2, true);
  EXPECT_EQ(player2, nullptr);
}

TEST_F(StageFlowTest, AContinuingPlayerGetsItsParkedShipBackWithKeysOnlyOnceTheControlsAreGiven) {
  for (const bool taken : {true, false}) {
    StageRun run{kStage2Program};
    configureKeys(run);
    run.controlsTaken = taken;
    credits = 1;
    parkedPlayer1 = parkedShip(1, 123);
    keyPressed[0x38] = 1;
    joinPlayers(run);
    ASSERT_NE(player1, nullptr) << taken;
    EXPECT_EQ(parkedPlayer1, nullptr);
    EXPECT_EQ(player1->x, 123) << "the parked ship itself";
    const int32_t slot = slotOf(player1);
    EXPECT_TRUE(slot == 0 || slot == 1) << slot;
    EXPECT_EQ(keysTaken(*player1), taken);
    if (!taken) {
      EXPECT_TRUE(keysAre(*player1, run.config.keys[0]));
    }
    EXPECT_EQ(player2, nullptr) << "player 2 pressed nothing";
    EXPECT_EQ(credits, 0);
    objectList.remove(player1);
    delete player1;
    player1 = nullptr;
  }
}

TEST_F(StageFlowTest, TakingTheControlsLeavesTheShipsWithoutKeysUntilTheyAreBound) {
  StageRun run{kStage2Program};
  configureKeys(run);
  player1 = presentShip(1);
  bindConfiguredKeys(run, *player1);
  takeControls(run);
  EXPECT_TRUE(run.controlsTaken);
  EXPECT_TRUE(keysTaken(*player1));
}

TEST_F(StageFlowTest, TheTallyCountsAMedalOfEachKindEveryThirdFrameWithATick) {
  // 7 small and 3 big medals, player 1 alone: the big ones run out in the third counting frame,
  // the small ones in the seventh (counters 102, 105 ... 120), and the tally ends at 120.
  StageRun run{kTestProgram};
  player1 = presentShip(1);
  medalCounts[0] = 3;
  medalCounts[1] = 7;
  p1Score = 1000;
  stageClearSequence(run);
  EXPECT_EQ(frameNotes.size(), 100u + 20u + 200u);
  EXPECT_EQ(p1Score, 1000 + 7 * 2000 + 3 * 10000);
  EXPECT_EQ(medalCounts[0], 0);
  EXPECT_EQ(medalCounts[1], 0);
  EXPECT_TRUE(heard({{kSoundTallyTick, 6},
                     {kSoundTallyTick, 6},
                     {kSoundTallyTick, 6},
                     {kSoundTallyTick, 6},
                     {kSoundTallyTick, 6},
                     {kSoundTallyTick, 6},
                     {kSoundTallyTick, 6},
                     {kSoundWhoosh, 5},
                     {kSoundWhoosh, 6},
                     {kSoundWhoosh, 7}}));
  EXPECT_EQ(playersInvulnerable, 1);
  EXPECT_TRUE(keysTaken(*player1));
  // Steered toward its spot: one pixel a frame in x and in y.
  EXPECT_EQ(player1->x, cameraX + 80);
  EXPECT_EQ(player1->y, 160);
}

TEST_F(StageFlowTest, TallyEndsWhenEveryPresentPlayersCountsAreOut) {
  const struct {
    bool one, two;
    int32_t counts[4];
    bool done;
  } cases[] = {
      {true, false, {0, 0, 5, 5}, true}, {true, false, {0, 1, 0, 0}, false}, {false, true, {5, 5, 0, 0}, true},
      {true, true, {0, 0, 1, 0}, false}, {true, true, {0, 0, 0, 0}, true},   {false, false, {0, 0, 0, 0}, false},
  };
  for (const auto& c : cases) {
    player1 = c.one ? presentShip(1) : nullptr;
    player2 = c.two ? presentShip(2) : nullptr;
    std::memcpy(medalCounts, c.counts, sizeof medalCounts);
    EXPECT_EQ(tallyDone(), c.done) << c.one << c.two << c.counts[0] << c.counts[1] << c.counts[2] << c.counts[3];
    delete player1;
    delete player2;
    player1 = player2 = nullptr;
  }
}

TEST_F(StageFlowTest, NobodyLeftButACreditContinuesPlayerOneToCollectTheClear) {
  StageRun run{kStage2Program};
  configureKeys(run);
  credits = 1;
  parkedPlayer1 = parkedShip(1, 140);
  stageClearSequence(run);
  ASSERT_NE(player1, nullptr);
  EXPECT_EQ(credits, 0);
  // One tally frame without a ship, one with it (nothing to count), then the fly-out.
  EXPECT_EQ(frameNotes.size(), 100u + 2u + 300u);
}

// The lines each frame of the clear sequence scrolled, and in which frame of the fly-out the
// tint first showed on entries 0 and 1 (-1: never), with nobody to tally.
struct ClearShape {
  const StageProgram* program;
  size_t frames;
  int32_t flyOutLines;  // all the fly-out's frames together
  int32_t firstTintedEntry1;
  int32_t firstTintedEntry0;
  int32_t extras;
};

TEST_F(StageFlowTest, TheClearSequenceScrollsAndFadesAsEachProgramsRecordSays) {
  const ClearShape shapes[] = {
      // Stage 2: 300 frames speeding up from 1 to 30 lines, fading from frame 241 (seen from
      // 242), entries 0 and 255 untouched by the tint.
      {&kStage2Program, 100 + 1 + 300, 10 * (30 * 31 / 2), 242, -1, 0},
      // Stage 5: 200 frames speeding up from 1 to 20 lines (2,100 lines), fading from 141 (seen
      // from 142), every entry tinted.
      {&kStage5Program, 100 + 1 + 200, 10 * (20 * 21 / 2), 142, 142, 0},
      // The test record: 200 steady frames fading from 141, every entry tinted.
      {&kTestProgram, 100 + 1 + 200, 200, 142, 142, 100 + 1 + 200},
  };
  for (const ClearShape& shape : shapes) {
    SCOPED_TRACE(shape.program->handover.stageDigit);
    frameNotes.clear();
    clearFrameExtras = 0;
    uint8_t grey[768];
    std::memset(grey, kGrey, sizeof grey);
    palette.setColors(grey);
    palette.setTarget(grey);
    StageRun run{*shape.program};
    stageClearSequence(run);

    ASSERT_EQ(frameNotes.size(), shape.frames);
    for (size_t f = 0; f < 101; ++f) EXPECT_EQ(frameNotes[f].lines, 1) << f;
    int32_t flyOutLines = 0;
    int32_t tinted1 = -1, tinted0 = -1;
    for (size_t n = 0; n + 101 < frameNotes.size(); ++n) {
      const FrameNote& note = frameNotes[n + 101];
      flyOutLines += note.lines;
      if (tinted1 < 0 && note.entry1[2] != kGrey) tinted1 = static_cast<int32_t>(n);
      if (tinted0 < 0 && note.entry0[2] != kGrey) tinted0 = static_cast<int32_t>(n);
    }
    EXPECT_EQ(flyOutLines, shape.flyOutLines);
    EXPECT_EQ(tinted1, shape.firstTintedEntry1);
    EXPECT_EQ(tinted0, shape.firstTintedEntry0);
    EXPECT_EQ(clearFrameExtras, shape.extras);
    // Black at the end, whatever the tint.
    for (const uint8_t c : palette.current) ASSERT_EQ(c, 0);
  }
}

TEST_F(StageFlowTest, GameOverFadesWaitAsTheRecordSays) {
  // A fade that waits a tick after each pass takes longer.
  int32_t ticks[2] = {};
  const StageProgram* programs[2] = {&kStage2Program, &kTestProgram};
  for (int i = 0; i < 2; ++i) {
    uint8_t grey[768];
    std::memset(grey, kGrey, sizeof grey);
    palette.setColors(grey);
    StageRun run{*programs[i]};
    const int32_t start = tickCount;
    gameOverSequence(run);
    ticks[i] = tickCount - start;
    for (const uint8_t c : palette.current) ASSERT_EQ(c, 0);
  }
  // 128 passes, each waiting for the next tick (without the waits 656 ticks, with them 731).
  EXPECT_GE(ticks[1], ticks[0] + 32) << ticks[0] << " " << ticks[1];
}

TEST_F(StageFlowTest, TheLoopsPreparationAndColourCycleFollowTheRecord) {
  for (const StageProgram* program : {&kStage2Program, &kTestProgram}) {
    const bool stage2 = program->handover.stageDigit == '2';
    uint8_t ramp[768];
    for (int i = 0; i < 768; ++i) ramp[i] = static_cast<uint8_t>(i / 3 % 64);
    palette.setColors(ramp);
    palette.setTarget(ramp);
    player1 = presentShip(1);
    player1->setKeys(1, 2, 3, 4, 5, 6);
    musicStartTick = -5;
    StageRun run{*program};
    run.gameOverCountdown = 3;
    prepareMainLoop(run);
    EXPECT_EQ(run.gameOverCountdown, 200);
    EXPECT_EQ(std::memcmp(run.shownColours, ramp, sizeof ramp), 0);
    // Stage 2's warp fades toward the pale colours, without controls, the music counted from here.
    EXPECT_EQ(palette.target[3 * 9], stage2 ? 9 / 3 + 40 : 9);
    EXPECT_EQ(palette.target[0], 0);
    EXPECT_EQ(keysTaken(*player1), stage2);
    EXPECT_EQ(run.controlsTaken, stage2);
    EXPECT_EQ(musicStartTick != -5, stage2);

    cycleColours(run);
    // Stage 2 rotates 228-231, 232-235 and 236-239; the test record 224-227 alone.
    EXPECT_EQ(palette.current[3 * 224], stage2 ? 224 % 64 : 225 % 64);
    EXPECT_EQ(palette.current[3 * 228], stage2 ? 229 % 64 : 228 % 64);
    EXPECT_EQ(palette.current[3 * 236], stage2 ? 237 % 64 : 236 % 64);
    delete player1;
    player1 = nullptr;
  }
}

// Which cleared runs leave hand-over files, by the record's rule.
TEST_F(StageFlowTest, TheHandOverRuleIsTheRecords) {
  const struct {
    HandoverRule rule;
    int32_t cleared;
    bool ship;
    int32_t credits;
    int32_t lives;
    bool due;
  } cases[] = {
      {HandoverRule::aShipPresent, 1, true, 0, 0, true},
      {HandoverRule::aShipPresent, 1, false, 3, 2, false},
      {HandoverRule::aShipPresent, 0, true, 0, 0, false},
      {HandoverRule::livesOrCreditsLeft, 1, false, 3, 0, true},
      {HandoverRule::livesOrCreditsLeft, 1, false, 0, 2, true},
      {HandoverRule::livesOrCreditsLeft, 1, true, 0, 0, false},
      {HandoverRule::livesOrCreditsLeft, 0, false, 3, 2, false},
  };
  for (const auto& c : cases) {
    StageProgram program = kTestProgram;
    program.handover.rule = c.rule;
    stageCleared = c.cleared;
    player1 = c.ship ? presentShip(1) : nullptr;
    credits = c.credits;
    p2LifeCounter.count = c.lives;
    p1LifeCounter.count = 0;
    EXPECT_EQ(handoverDue(program), c.due) << static_cast<int>(c.rule) << " case " << (&c - cases);
    delete player1;
    player1 = nullptr;
  }
}

TEST_F(StageFlowTest, TheHandOverEndsWithTheRecordsStageDigit) {
  for (const StageProgram* program : {&kStage2Program, &kTestProgram}) {
    const auto dir = folder_ / std::string(1, program->handover.stageDigit);
    std::filesystem::create_directories(dir);
    StageRun run{*program};
    run.arguments.directory = dir.string() + "/";
    stageCleared = 1;
    credits = 2;
    p1LifeCounter.count = 3;
    player1 = presentShip(1);
    ASSERT_TRUE(writeStageHandover(run));
    std::ifstream in(dir / kGameHandoverName, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(bytes.size(), kGameHandoverSize + 1);
    EXPECT_EQ(bytes.back(), static_cast<uint8_t>(program->handover.stageDigit));
    EXPECT_EQ(decodeGameHandover(bytes).credits, 2);
    EXPECT_TRUE(std::filesystem::exists(dir / kPlayer1HandoverName));
    EXPECT_FALSE(std::filesystem::exists(dir / kPlayer2HandoverName));
    delete player1;
    player1 = nullptr;
  }
}

}  // namespace
