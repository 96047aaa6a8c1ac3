// The stage script on any entry: the decoder keeps whole records only, every x within the
// playfield's reach, and says what it cut; the records it keeps come back the same through the
// encoder. Then stage 2's spawn table takes the first records as the walk hands them over at
// their progress, and whatever they made flies a few frames before it is cleared away.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "enemies/enemy_art.h"
#include "enemies/enemy_bullet.h"
#include "enemies/ground_turret.h"
#include "engine/back_buffer.h"
#include "engine/dirty_grid.h"
#include "engine/object_list.h"
#include "engine/profile.h"
#include "engine/stage_script.h"
#include "engine/target.h"
#include "engine/tile_map.h"
#include "pc/machine.h"
#include "sortie2/stage2_art.h"
#include "sortie2/stage2_spawner.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

constexpr size_t kRecordsFlown = 40;

// Every object still listed or registered is deleted, but a turret's head: it is part of its
// base and goes with it.
void clearObjects() {
  std::set<GameObject*> left(std::begin(objectList.slots), std::end(objectList.slots));
  left.insert(std::begin(targetTable.slots), std::end(targetTable.slots));
  left.erase(nullptr);
  std::erase_if(left, [](GameObject* o) { return dynamic_cast<TurretHead*>(o) != nullptr; });
  initObjectList();
  initTargetTable();
  std::memset(enemyBulletSlots, 0, sizeof enemyBulletSlots);
  for (GameObject* object : left) delete object;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool booted = [] {
    pc::resetForTest();
    installEngineProfile(kStage2);
    installEnemyArt(kStage2EnemyArt);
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
  stageScript.records.assign(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(std::min(records.size(), kRecordsFlown)));
  stageScript.count = static_cast<int32_t>(stageScript.records.size());
  stageScript.next = 0;
  int32_t handed = 0;
  for (const SpawnRecord& due : stageScript.records) {
    const int32_t before = stageScript.next;
    // The progress at which the walk hands this record over (the game's never comes near the
    // ends of the int32 range, a damaged script's triggers may).
    const int32_t progress = static_cast<int32_t>(std::max<int64_t>(int64_t{due.trigger} - kStage2SpawnLead, INT32_MIN));
    stageScript.spawnDue(progress, kStage2SpawnLead, [&handed](const SpawnRecord& r) {
      ++handed;
      spawnStage2Object(r);
    });
    check(stageScript.next >= before && stageScript.next <= stageScript.count);
    for (int frame = 0; frame < 3; ++frame) objectList.runFrame();
  }
  check(handed == stageScript.next);
  clearObjects();
  return 0;
}
