// Each program's spawner against its stage's vocabulary, the table the script compiler names the
// types by: every named type, spawned by its number, makes an object of the class its name stands
// for, with the table's hit points (its parts' included). A type renumbered in one and not the
// other fails here.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "enemies/aimed_shooter.h"
#include "enemies/burst_shooter.h"
#include "enemies/ground_turret.h"
#include "enemies/gunner.h"
#include "enemies/gunship.h"
#include "enemies/six_point_turret.h"
#include "enemies/sliding_gunner.h"
#include "enemies/tracking_diver.h"
#include "enemies/tracking_turret.h"
#include "engine/back_buffer.h"
#include "formats/attract_vocabulary.h"
#include "formats/stage2_vocabulary.h"
#include "formats/stage5_vocabulary.h"
#include "formats/stage6_vocabulary.h"
#include "sortie2/air_enemies.h"
#include "sortie2/droppers.h"
#include "sortie2/ground_enemies.h"
#include "sortie2/stage2_art.h"
#include "sortie2/stage2_spawner.h"
#include "sortie5/side_sweeper.h"
#include "sortie5/stage5_art.h"
#include "sortie5/stage5_spawner.h"
#include "sortie5/swoop_fighter.h"
#include "sortie6/boss_beam.h"
#include "sortie6/final_boss.h"
#include "sortie6/homing_flyer.h"
#include "sortie6/pod_craft.h"
#include "sortie6/spread_shooter.h"
#include "sortie6/stage6_art.h"
#include "sortie6/stage6_spawner.h"
#include "tests/unit/object_core_support.h"
#include "title/attract_art.h"
#include "title/attract_diver.h"
#include "title/attract_ground.h"
#include "title/attract_hatch.h"
#include "title/title.h"

namespace {

// What a type's name stands for: the class it must make (with the build detail that tells apart
// two names of one class), and how large that class is, so that the objects living inside the
// one made (a turret's head, a boss's parts) are told from others.
struct Made {
  // Compared with each vocabulary entry's name to pick the entry's expected class, so two names of
  // one list must never be equal.
  std::string name;
  // Decides whether an object is of the class the name stands for; nullptr marks a structure,
  // which structureOf matches through the name instead.
  bool (*is)(const GameObject* object);
  // The span in bytes from the object's address that counts as the object: targets registered at
  // addresses inside it are its parts, added to its hit points and deleted with it rather than on
  // their own.
  size_t size;
};

// Matches on the exact dynamic type, so an object of a class derived from T does not count as a T.
template <class T>
Made made(const char* name) {
  return {name, [](const GameObject* o) { return typeid(*o) == typeid(T); }, sizeof(T)};
}

// Tells apart two names built from one class by its variant field; "burst-shooter" wants variant 0
// and "rising-burst-shooter" variant 1.
template <class T, int32_t kVariant>
bool burstShooterOf(const GameObject* o) {
  return typeid(*o) == typeid(T) && static_cast<const T*>(o)->variant == kVariant;
}

// The ground-turret names differ only in look: "ground-turret" or "turret-0" wants look 0, up to
// "ground-turret-3" or "turret-3" with look 3.
template <int32_t kLook>
bool turretOf(const GameObject* o) {
  return typeid(*o) == typeid(GroundTurret) && static_cast<const GroundTurret*>(o)->look == kLook;
}

// The two hatch names share TurretHatch and differ only in side.
template <HatchSide kSide>
bool hatchOf(const GameObject* o) {
  return typeid(*o) == typeid(TurretHatch) && static_cast<const TurretHatch*>(o)->side == kSide;
}

// Pairs a look check with the turret's own size, so its head is still found among its parts.
Made turret(const char* name, bool (*is)(const GameObject*)) { return {name, is, sizeof(GroundTurret)}; }
Made burstShooter(const char* name, bool (*is)(const GameObject*)) { return {name, is, sizeof(BurstShooter)}; }

// A program's side of its vocabulary.
struct Program {
  // Label given to SCOPED_TRACE so a failure names the program.
  const char* what;
  const StageVocabulary& vocabulary;
  // Must equal the vocabulary's lead; the test checks that first.
  int32_t lead;
  // Installed before any spawn, together with the art, so the spawner builds for this program's
  // profile.
  StageBuild profile;
  const EnemyArt* art;
  // Takes one record and makes whatever its type stands for, or nothing for an unknown number.
  void (*spawner)(const SpawnRecord& record);
  // One entry per vocabulary type: their counts must match, and each vocabulary name must appear
  // here.
  std::vector<Made> names;
};

// Eleven named classes, then one entry per structure variant, each with a null check so that
// structureOf compares the variant with the name.
std::vector<Made> stage2Names() {
  std::vector<Made> names = {
      made<Diver>("diver"),
      made<CenteringDiver>("centering-diver"),
      made<Scenery>("scenery"),
      made<SurgingDiver>("surging-diver"),
      made<Gunship>("gunship"),
      made<PodLauncher>("pod-launcher"),
      made<MineLayer>("mine-layer"),
      made<Carrier>("carrier"),
      made<Gunner>("gunner"),
      made<GroundVehicle>("ground-vehicle"),
      made<GroundTurret>("ground-turret"),
  };
  // Each structure's name gives its variant: "structure-2" … "structure-27".
  for (int32_t variant = kFirstStructureVariant; variant <= kLastStructureVariant; ++variant)
    names.push_back({"structure-" + std::to_string(variant), nullptr, sizeof(GroundStructure)});
  // With variants 2 … 27 the list ends with "structure-27".
  return names;
}

// The dynamic_cast makes the variant readable, and the typeid test rules out derived classes;
// variant 5 then matches only "structure-5".
bool structureOf(const GameObject* o, const std::string& name) {
  const auto* s = dynamic_cast<const GroundStructure*>(o);
  return s != nullptr && typeid(*o) == typeid(GroundStructure) && name == "structure-" + std::to_string(s->variant);
}

// Stage 2, stage 5, stage 6 and the title, each with its vocabulary, lead, profile, art, spawner
// and expected classes.
std::vector<Program> programs() {
  return {
      {"stage 2", kStage2Vocabulary, kStage2SpawnLead, kStage2, &kStage2EnemyArt, spawnStage2Object, stage2Names()},
      {"stage 5",
       kStage5Vocabulary,
       kStage5SpawnLead,
       kStage5,
       &kStage5EnemyArt,
       spawnStage5Object,
       {made<Gunner>("gunner"), made<SideSweeper>("side-sweeper"), made<SwoopFighter>("swoop-fighter"),
        burstShooter("burst-shooter", burstShooterOf<BurstShooter, 0>),
        burstShooter("rising-burst-shooter", burstShooterOf<BurstShooter, 1>), made<TrackingDiver>("tracking-diver"),
        made<SixPointTurret>("six-point-turret"), made<TrackingTurret>("tracking-turret"),
        turret("ground-turret", turretOf<0>), turret("ground-turret-1", turretOf<1>),
        turret("ground-turret-2", turretOf<2>), turret("ground-turret-3", turretOf<3>), made<Gunship>("gunship")}},
      {"stage 6",
       kStage6Vocabulary,
       kStage6SpawnLead,
       kStage6,
       &kStage6EnemyArt,
       spawnStage6Object,
       {made<AimedShooter>("aimed-shooter"), made<SlidingGunner>("sliding-gunner"), made<PodCraft>("pod-craft"),
        made<HomingFlyer>("homing-flyer"), made<SpreadShooter>("spread-shooter"),
        made<SixPointTurret>("six-point-turret"), burstShooter("burst-shooter", burstShooterOf<BurstShooter, 0>),
        burstShooter("rising-burst-shooter", burstShooterOf<BurstShooter, 1>), made<Gunship>("gunship"),
        made<TrackingTurret>("tracking-turret"), made<SixPointBunker>("six-point-bunker"),
        made<FinalBoss>("final-boss")}},
      {"the title",
       kAttractVocabulary,
       kAttractSpawnLead,
       kTitle,
       &kTitleEnemyArt,
       createAttractObject,
       {made<AcceleratingDiver>("accelerating-diver"),
        made<SlidingGunner>("sliding-gunner"),
        made<AimedShooter>("aimed-shooter"),
        made<Gunship>("gunship"),
        made<TrackingDiver>("tracking-diver"),
        made<GroundTargetA>("target-a"),
        made<OpeningGroundTarget>("opening-target"),
        turret("turret-0", turretOf<0>),
        turret("turret-1", turretOf<1>),
        turret("turret-2", turretOf<2>),
        turret("turret-3", turretOf<3>),
        made<GroundTargetB>("target-b"),
        {"hatch-a", hatchOf<HatchSide::a>, sizeof(TurretHatch)},
        {"hatch-b", hatchOf<HatchSide::b>, sizeof(TurretHatch)},
        made<SmallGroundTarget>("small-target")}},
  };
}

class StageVocabularyTest : public ObjectCoreTest {
 protected:
  // Each test starts with a zeroed background ring and the scroll line pointed at before anything
  // spawns.
  void SetUp() override {
    ObjectCoreTest::SetUp();
    std::memset(backgroundRing, 0, sizeof backgroundRing);
    pointAtScrollLine();
  }
  // Deletes every object left, then resets the stage 6 spawner so no state carries into the next
  // test.
  void TearDown() override {
    clearObjects(nullptr, 0);
    resetStage6Spawner();
    ObjectCoreTest::TearDown();
  }

  // The hit points of the object and of the targets inside it (a craft's pods, a boss's parts),
  // each registered target counted once.
  static int32_t hitPointsOf(const GameObject* object, size_t size) {
    // Addresses are compared as bytes so that a part, a member of the object, counts as lying
    // within its size.
    const auto* begin = reinterpret_cast<const char*>(object);
    std::set<const Target*> parts;
    // The object itself counts when it is a target as well.
    if (const auto* t = dynamic_cast<const Target*>(object)) parts.insert(t);
    // The set keeps a target that is both the object and inside its span from being counted twice.
    for (const Target* t : targetTable.slots) {
      const auto* at = reinterpret_cast<const char*>(t);
      if (t != nullptr && at >= begin && at < begin + size) parts.insert(t);
    }
    // Sums each part's hit points; a craft with pods gives its own plus each pod's.
    int32_t sum = 0;
    for (const Target* t : parts) sum += t->hitPoints;
    return sum;
  }

  // Everything listed or registered goes; what lies inside `owner` (its members) only leaves the
  // list and the table, and goes with it.
  static void clearObjects(const GameObject* owner, size_t size) {
    // The boss beam is taken down first, before the objects it may belong to are deleted.
    bossBeam.retract();
    bossBeam.active = 0;
    const auto* begin = reinterpret_cast<const char*>(owner);
    // The owner itself is never inside; with a null owner nothing is, so everything found is
    // deleted.
    const auto inside = [&](const GameObject* o) {
      const auto* at = reinterpret_cast<const char*>(o);
      return owner != nullptr && o != owner && at >= begin && at < begin + size;
    };
    // A set, because one object can be both listed and registered, and must be deleted once.
    std::set<GameObject*> left;
    for (GameObject* o : objectList.slots)
      if (o != nullptr && !inside(o)) left.insert(o);
    for (Target* t : targetTable.slots)
      if (t != nullptr && !inside(t)) left.insert(t);
    // List, table and bullet marks are reset before any delete, so no slot still refers to an
    // object as it goes.
    initObjectList();
    initTargetTable();
    std::memset(enemyBulletSlots, 0, sizeof enemyBulletSlots);
    // Members inside the owner are not deleted here: they are parts of the owner's storage and go
    // when it is deleted.
    for (GameObject* o : left) delete o;
  }
};

TEST_F(StageVocabularyTest, EveryNamedTypeMakesItsClassWithTheTablesHitPoints) {
  for (const Program& program : programs()) {
    SCOPED_TRACE(program.what);
    // A lead that differs from the vocabulary's would make the script compiler's report disagree
    // with the spawner.
    EXPECT_EQ(program.lead, program.vocabulary.lead);
    installStageBuild(program.profile);
    installEnemyArt(*program.art);
    // Equal counts, with each vocabulary name found below, mean the two lists name the same set of
    // types.
    ASSERT_EQ(program.names.size(), program.vocabulary.types.size()) << "a name the test does not know";
    for (const VocabularyType& type : program.vocabulary.types) {
      SCOPED_TRACE(std::string(type.name) + " (type " + std::to_string(type.type) + ")");
      const Made* expected = nullptr;
      // The last entry with the name wins, which is the only one while names stay unique.
      for (const Made& m : program.names)
        if (m.name == type.name) expected = &m;
      ASSERT_NE(expected, nullptr) << "a name the test does not know";

      // Every type spawns with a fresh stage 6 spawner, whatever the types before it spawned.
      resetStage6Spawner();
      // Each type spawns at x 160 with trigger 1000.
      program.spawner({type.type, 160, 1000});
      GameObject* object = nullptr;
      // The first listed object of the expected class is taken; the table is searched only when
      // the list holds none.
      for (GameObject* o : objectList.slots)
        if (o != nullptr && object == nullptr &&
            (expected->is != nullptr ? expected->is(o) : structureOf(o, expected->name)))
          object = o;
      for (Target* t : targetTable.slots)
        if (t != nullptr && object == nullptr &&
            (expected->is != nullptr ? expected->is(t) : structureOf(t, expected->name)))
          object = t;
      EXPECT_NE(object, nullptr) << "the spawner made no object of the class the name stands for";
      if (object != nullptr) {
        // The object's hit points and those of its parts together must equal the table's value for
        // the type.
        EXPECT_EQ(hitPointsOf(object, expected->size), type.hitPoints);
      }
      // Passing the object and its size deletes its members along with it and not on their own.
      clearObjects(object, expected->size);
    }
  }
}

// The numbers the compiler writes for names no spawner knows make nothing: they are the gaps of
// each table, and the numbers past its end.
TEST_F(StageVocabularyTest, NumbersWithoutANameMakeNothing) {
  for (const Program& program : programs()) {
    SCOPED_TRACE(program.what);
    installStageBuild(program.profile);
    installEnemyArt(*program.art);
    // Tries every number from −1 to one past the highest named type; with 12 the highest, that is
    // −1 … 13, skipping each name.
    for (int32_t number = -1; number <= program.vocabulary.types.back().type + 1; ++number) {
      if (program.vocabulary.find(number) != nullptr) continue;
      program.spawner({number, 160, 1000});
      // Each list slot must stay empty, not only the ones the named types use.
      for (const GameObject* o : objectList.slots) EXPECT_EQ(o, nullptr) << "type " << number << " made an object";
      clearObjects(nullptr, 0);
    }
  }
}

}  // namespace
