// The target table: registration and its limits, remove and forget, the search order of hits,
// the ship-contact rule, the profile's slot for ground targets, and the deletion guard.
#include <initializer_list>
#include <memory>
#include <utility>

#include "engine/object_guard.h"
#include "tests/unit/object_core_support.h"

namespace {

using namespace frames::objects;
using TargetTableTest = ObjectCoreTest;

// Fills all kTargetSlots table slots; their list slots run from 200 upward, so the 50th target
// sits at 249.
TEST_F(TargetTableTest, RegistrationTakesATableSlotOnlyWithAListSlot) {
  Dummy* registered[kTargetSlots];
  for (auto*& t : registered) {
    t = new Dummy;
    ASSERT_NE(targetTable.add(t), 0);
  }
  EXPECT_EQ(slotOf(registered[0]), 200);
  EXPECT_EQ(slotOf(registered[49]), 249);
  const auto list = listSnapshot();
  auto extra = std::make_unique<Dummy>();
  // With the table full, add, addAt and addHigh each return 0 and leave the list as it was.
  EXPECT_EQ(targetTable.add(extra.get()), 0);
  EXPECT_EQ(targetTable.addAt(3, extra.get()), 0);
  EXPECT_EQ(targetTable.addHigh(extra.get()), 0);
  EXPECT_EQ(listSnapshot(), list) << "a full table leaves the list alone";

  // Each target leaves the list and the table before its delete.
  for (Dummy* t : registered) targetTable.remove(t);
  for (Dummy* t : registered) delete t;
  auto* filler = new Probe;
  // Every list slot from 200 up now holds the one filler, so a free table slot cannot be used
  // either.
  for (int32_t i = 200; i < kObjectSlots; ++i) objectList.slots[i] = filler;
  EXPECT_EQ(targetTable.add(extra.get()), 0);
  for (const Target* slot : targetTable.slots) EXPECT_EQ(slot, nullptr) << "no list slot: no table slot either";
}

// add lands at 200, addAt(7) at 257 and addHigh at 300, yet the table fills its slots in order: 0,
// 1, 2.
TEST_F(TargetTableTest, EachInsertionSearchesTheListFromItsOwnSlot) {
  auto* air = new Dummy;
  auto* part = new Dummy;
  auto* ground = new Dummy;
  EXPECT_EQ(targetTable.add(air), 200);
  EXPECT_EQ(targetTable.addAt(7, part), 257);
  EXPECT_EQ(targetTable.addHigh(ground), 300);
  EXPECT_EQ(targetTable.slots[0], air);
  EXPECT_EQ(targetTable.slots[2], ground);
}

struct HighSlotCase {
  // Names the case in test output and in the instantiated test's name.
  const char* name;
  StageBuild profile;
  // The list slot the first ground target must get under this profile.
  int32_t firstSlot;
};
// Prints the case's name for gtest instead of its bytes.
void PrintTo(const HighSlotCase& c, std::ostream* os) { *os << c.name; }

class HighTargetTest : public ObjectCoreTest, public ::testing::WithParamInterface<HighSlotCase> {
 protected:
  // Lets the fixture install each case's profile in place of its default.
  StageBuild profile() const override { return GetParam().profile; }
};

// Ground targets are listed from the profile's slot; with that slot and every one above it full
// the target is refused and nothing changes, although the slots below may be free.
TEST_P(HighTargetTest, GroundTargetsAreListedFromTheProfilesSlotOrRefused) {
  const int32_t first = GetParam().firstSlot;
  auto* ground = new Dummy;
  EXPECT_EQ(targetTable.addHigh(ground), first);

  auto* filler = new Probe;
  // Only slots above the first are filled; the one at the first holds the earlier ground target.
  for (int32_t i = first + 1; i < kObjectSlots; ++i) objectList.slots[i] = filler;
  const std::vector<GameObject*> listBefore = listSnapshot();
  auto late = std::make_unique<Dummy>();
  // Returns 0 with the list unchanged, although slot first − 1 is free.
  EXPECT_EQ(targetTable.addHigh(late.get()), 0);
  EXPECT_EQ(listSnapshot(), listBefore);
  EXPECT_EQ(targetTable.slots[0], ground);
  EXPECT_EQ(targetTable.slots[1], nullptr);
  EXPECT_EQ(objectList.slots[first - 1], nullptr) << "free below the first slot";
}

// Stage 6 lists ground targets from 250; stage 2, stage 5 and the title from 300.
INSTANTIATE_TEST_SUITE_P(Profiles, HighTargetTest,
                         ::testing::Values(HighSlotCase{"Stage2", kStage2, 300}, HighSlotCase{"Stage5", kStage5, 300},
                                           HighSlotCase{"Stage6", kStage6, 250}, HighSlotCase{"Title", kTitle, 300}),
                         [](const auto& test) { return std::string(test.param.name); });

// remove on a target that is not in the table does nothing; forget empties its table slot but
// leaves it listed at 200; only remove takes it out of both, after which slotOf gives −1.
TEST_F(TargetTableTest, RemoveTakesOnlyRegisteredTargetsOutAndForgetLeavesThemListed) {
  auto* stranger = new Dummy;
  objectList.add(stranger);
  targetTable.remove(stranger);
  EXPECT_EQ(slotOf(stranger), 2) << "not in the table: the list is not touched either";

  auto* wreck = new Dummy;
  targetTable.add(wreck);
  targetTable.forget(wreck);
  EXPECT_EQ(targetTable.slots[0], nullptr);
  EXPECT_EQ(slotOf(wreck), 200);

  auto* target = new Dummy;
  targetTable.add(target);
  targetTable.remove(target);
  EXPECT_EQ(slotOf(target), -1);
  EXPECT_EQ(targetTable.slots[0], nullptr);
  delete target;
}

// Both ground and air overlap the shot at 100; the search goes by table slot, not by list slot.
TEST_F(TargetTableTest, HitsAreFoundInTableOrder) {
  Probe shot(100, 100);
  EXPECT_EQ(targetTable.findHit(shot), nullptr);

  auto* farAway = new Dummy(200, 100);
  auto* ground = new Dummy(104, 100);
  auto* air = new Dummy(96, 100);
  targetTable.add(farAway);
  targetTable.addHigh(ground);  // table slot 1, list slot 300
  targetTable.add(air);         // table slot 2, list slot 201
  EXPECT_EQ(targetTable.findHit(shot), ground) << "the lower table slot, whatever the list slot";
  // With ground forgotten, the next overlapping target in table order is air.
  targetTable.forget(ground);
  EXPECT_EQ(targetTable.findHit(shot), air);
}

// A rammer at 100 touches a ship at 100 or 104 but not at 200 or 240; once it touches ship 1, ship
// 2 is not tried.
TEST_F(TargetTableTest, ARammingTargetHitsTheFirstShipItTouchesAndEndsItsUpdate) {
  const struct {
    const char* what;
    bool ship1, ship2;  // present
    int32_t ship1X, ship2X;
    int32_t touches1, touches2;
  } cases[] = {
      {"touching both", true, true, 100, 104, 1, 0},
      {"touching ship 2 only", true, true, 200, 104, 0, 1},
      {"touching neither", true, true, 200, 240, 0, 0},
      {"ship 1 absent", false, true, 100, 104, 0, 1},
  };
  for (const auto& c : cases) {
    // An absent ship is null and is passed over, as in the last case, where ship 2 takes the
    // touch.
    player1 = c.ship1 ? touchableShip(1, &square, c.ship1X, 100) : nullptr;
    player2 = c.ship2 ? touchableShip(2, &square, c.ship2X, 100) : nullptr;
    auto* rammer = new Dummy(100, 100);
    rammer->rams = true;
    targetTable.add(rammer);
    objectList.runFrame();

    const bool rammed = c.touches1 + c.touches2 > 0;
    EXPECT_EQ(player1 && tookTouch(player1) ? 1 : 0, c.touches1) << c.what;
    EXPECT_EQ(player2 && tookTouch(player2) ? 1 : 0, c.touches2) << c.what;
    // A ram gives the rammer 100 damage; without one it takes none.
    EXPECT_EQ(rammer->damage(), rammed ? std::vector<int32_t>{100} : std::vector<int32_t>{}) << c.what;
    // A ram ends the update before it finishes, so the count stays 0; without one it is 1.
    EXPECT_EQ(rammer->updatesFinished, rammed ? 0 : 1) << c.what;
    // Each case starts from a fresh fixture, its ships and targets gone.
    TearDown();
    SetUp();
  }
}

// The guard's death tests run in a fresh process each (the sanitizers' threads make forking the
// test process unsafe).
class ObjectGuardTest : public ObjectCoreTest {
 protected:
  // Death tests run in a new process; a build without the guard skips these before the fixture is
  // set up.
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!kObjectGuard) GTEST_SKIP() << "the deletion guard is built into debug builds only";
    ObjectCoreTest::SetUp();
  }
};

// The wreck is still listed at slot 200 when it is deleted, and the message names that slot.
TEST_F(ObjectGuardTest, DeletingAnObjectStillReferredToStopsTheProgramNamingTheSlot) {
  // A wreck that was forgotten and later does "remove, then delete": remove finds it in no
  // table slot and does nothing, so the list still holds it.
  EXPECT_DEATH(
      {
        auto* wreck = new Dummy;
        targetTable.add(wreck);
        targetTable.forget(wreck);
        targetTable.remove(wreck);
        delete wreck;
      },
      "object-list slot 200");
  // The target has left the list but still holds table slot 0 when it is deleted.
  EXPECT_DEATH(
      {
        auto* target = new Dummy;
        targetTable.add(target);
        targetTable.add(new Dummy);
        objectList.remove(target);
        delete target;
      },
      "target-table slot 0");
  // A resting bullet taken out of the list still has its mark in slot 50 of the bullet marks.
  EXPECT_DEATH(
      {
        auto* shot = EnemyBullet::spawnResting(100, 100, frames::objects::bullet);
        objectList.remove(shot);
        delete shot;
      },
      "enemy-bullet mark of slot 50");
}

// endProgram(0) must exit with code 0 although an object is still listed and torn down afterwards.
TEST_F(ObjectGuardTest, ObjectsTornDownAfterTheCleanEndAreLetGo) {
  EXPECT_EXIT(
      {
        static Probe leftListed(100, 100);
        objectList.add(&leftListed);
        for (ModSample*& sample : soundBank.samples) sample = nullptr;  // the fixture's, not the bank's
        endProgram(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
