// The shared enemies draw with the art their program installed at start-up: a second program's
// record, installed in the same binary, changes what the next enemy is made with.
#include "enemies/enemy_art.h"

#include "enemies/ground_turret.h"
#include "enemies/gunner.h"
#include "enemies/gunship.h"
#include "sortie2/stage2_art.h"
#include "tests/unit/enemy_test_support.h"

namespace {

using EnemyArtTest = ObjectCoreTest;

namespace objects = frames::objects;

// Every head direction draws the square but the starting one, which draws the trio.
const Frame* const kTestHeads[kDirections] = {
    &objects::square, &objects::square, &objects::square, &objects::square, &objects::square, &objects::square,
    &objects::trio,   &objects::square, &objects::square, &objects::square, &objects::square, &objects::square,
    &objects::square, &objects::square, &objects::square, &objects::square, &objects::square, &objects::square,
    &objects::square, &objects::square, &objects::square, &objects::square, &objects::square, &objects::square};

const EnemyArt kTestArt{
    .gunner = {objects::still, objects::pulse, objects::hold, objects::bullet},
    .gunship = {objects::drift, objects::bullet, objects::bullet, nullptr, nullptr},
    .turret = {.base = objects::stillBlock,
               .headFrames = kTestHeads,
               .shot = objects::bullet,
               .crater = &objects::block},
    .aimedShooter = {},
    .burstShooter = {},
    .slidingGunner = {},
    .trackingDiver = {objects::drift, objects::still},
    .trackingTurret = {},
    .sixPoint = {},
};

TEST_F(EnemyArtTest, EachEnemyIsMadeWithTheInstalledRecord) {
  const struct {
    const char* program;
    const EnemyArt& art;
  } programs[] = {{"a test program", kTestArt}, {"stage 2", kStage2EnemyArt}, {"the test program again", kTestArt}};
  for (const auto& p : programs) {
    SCOPED_TRACE(p.program);
    installEnemyArt(p.art);
    Gunner* gunner = spawn<Gunner>(100, 40);
    Gunship* gunship = spawn<Gunship>(160, 40);
    GroundTurret* turret = spawn<GroundTurret>(200, 60);
    ASSERT_TRUE(gunner && gunship && turret);
    EXPECT_EQ(gunner->animation, p.art.gunner.idle);
    EXPECT_EQ(gunship->animation, p.art.gunship.flight);
    EXPECT_EQ(turret->animation, p.art.turret.base);
    EXPECT_EQ(turret->head.frame, p.art.turret.headFrames[turret->head.direction]);
    objectList.remove(&turret->head);
    emptyTargetTable();
  }
}

}  // namespace
