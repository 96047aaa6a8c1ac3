// The stage script on any entry: the decoder keeps whole records only, every x within the
// playfield's reach, and says what it cut; the records it keeps come back the same through the
// encoder. Then a program's spawn table (PELK_FUZZ_SPAWNER: 2, 5 or 6 for the stage programs, 1
// for the title's attract stage) takes the first records as the walk hands them over at their
// progress, and whatever they made flies a few frames before it is cleared away.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "enemies/enemy_art.h"
#include "enemies/enemy_bullet.h"
#include "engine/back_buffer.h"
#include "engine/dirty_grid.h"
#include "engine/object_list.h"
#include "engine/stage_script.h"
#include "engine/target.h"
#include "engine/tile_map.h"
#include "pc/machine.h"
#include "stage/stage_build.h"
#include "tests/fuzz/live_blocks.h"

#if PELK_FUZZ_SPAWNER == 2
#include "sortie2/stage2_art.h"
#include "sortie2/stage2_spawner.h"
#elif PELK_FUZZ_SPAWNER == 5
#include "sortie5/stage5_art.h"
#include "sortie5/stage5_spawner.h"
#elif PELK_FUZZ_SPAWNER == 6
#include "sortie6/boss_beam.h"
#include "sortie6/stage6_art.h"
#include "sortie6/stage6_spawner.h"
#elif PELK_FUZZ_SPAWNER == 1
#include "title/attract_art.h"
#include "title/title.h"
#else
#error "PELK_FUZZ_SPAWNER names no spawn table"
#endif

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

constexpr size_t kRecordsFlown = 40;

// The program whose spawn table the records go to.
struct SpawnTable {
  StageBuild profile;
  const EnemyArt* art;
  void (*create)(const SpawnRecord& record);
  int32_t lead;
  void (*everyFrame)();  // after the records of a frame; null for none
};

#if PELK_FUZZ_SPAWNER == 2
const SpawnTable kTable{kStage2, &kStage2EnemyArt, spawnStage2Object, kStage2SpawnLead, nullptr};
#elif PELK_FUZZ_SPAWNER == 5
const SpawnTable kTable{kStage5, &kStage5EnemyArt, spawnStage5Object, kStage5SpawnLead, nullptr};
#elif PELK_FUZZ_SPAWNER == 6
const SpawnTable kTable{kStage6, &kStage6EnemyArt, spawnStage6Object, kStage6SpawnLead, retryPendingBoss};
#elif PELK_FUZZ_SPAWNER == 1
const SpawnTable kTable{kTitle, &kTitleEnemyArt, createAttractObject, kAttractSpawnLead, nullptr};
#endif

// Every object still listed or registered is deleted, but the parts of another (and stage 6's
// one beam, in static storage), which go with their owners.
void clearObjects() {
  std::set<GameObject*> left(std::begin(objectList.slots), std::end(objectList.slots));
  left.insert(std::begin(targetTable.slots), std::end(targetTable.slots));
  left.erase(nullptr);
  std::erase_if(left, [](const GameObject* o) { return !live_blocks::startsBlock(o); });
  initObjectList();
  initTargetTable();
  std::memset(enemyBulletSlots, 0, sizeof enemyBulletSlots);
  for (GameObject* object : left) delete object;
#if PELK_FUZZ_SPAWNER == 6
  bossBeam.active = 0;
  resetStage6Spawner();
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool booted = [] {
    pc::resetForTest();
    installStageBuild(kTable.profile);
    installEnemyArt(*kTable.art);
    return true;
  }();
  (void)booted;
  const std::vector<uint8_t> bytes(data, data + size);
  std::string warning;
  const std::vector<SpawnRecord> records = decodeStageScript(bytes, warning);
  const size_t whole = size < kScriptCountBytes ? 0 : (size - kScriptCountBytes) / kScriptRecordBytes;
  check(records.size() <= whole);
  for (const SpawnRecord& r : records) check(r.x >= -kScriptMaxX && r.x <= kScriptMaxX);
  std::string again;
  check(decodeStageScript(encodeStageScript(records), again) == records && again.empty());

  initObjectList();
  initTargetTable();
  std::memset(enemyBulletSlots, 0, sizeof enemyBulletSlots);
  initDirtyGrid(dirtyGrid);
  std::memset(viewRing, 0, sizeof viewRing);
  scrollLine = 200;
  viewOrigin = viewRing + scrollLine * kViewLineBytes;
  cameraX = 32;
  stageScript.records.assign(records.begin(),
                             records.begin() + static_cast<std::ptrdiff_t>(std::min(records.size(), kRecordsFlown)));
  stageScript.count = static_cast<int32_t>(stageScript.records.size());
  stageScript.next = 0;
  int32_t handed = 0;
  for (const SpawnRecord& due : stageScript.records) {
    const int32_t before = stageScript.next;
    // The progress at which the walk hands this record over (the game's never comes near the
    // ends of the int32 range, a damaged script's triggers may).
    const int32_t progress = static_cast<int32_t>(std::max<int64_t>(int64_t{due.trigger} - kTable.lead, INT32_MIN));
    stageScript.spawnDue(progress, kTable.lead, [&handed](const SpawnRecord& r) {
      ++handed;
      kTable.create(r);
    });
    check(stageScript.next >= before && stageScript.next <= stageScript.count);
    for (int frame = 0; frame < 3; ++frame) {
      if (kTable.everyFrame != nullptr) kTable.everyFrame();
      objectList.runFrame();
    }
  }
  check(handed == stageScript.next);
  clearObjects();
  return 0;
}
