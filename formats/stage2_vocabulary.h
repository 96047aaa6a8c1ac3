// Stage 2's script vocabulary (sortie2's spawner, the script compiler's "2").
#pragma once
#include "formats/stage_vocabulary.h"

namespace stage2_type {
// Type numbers 6, 11 and 12 have no name here and no row in the table below.
constexpr int32_t kDiver = 0, kCenteringDiver = 1, kScenery = 2, kSurgingDiver = 3, kGunship = 4, kPodLauncher = 5,
                  kMineLayer = 7, kCarrier = 8, kGunner = 9, kGroundVehicle = 10, kFirstStructure = 13,
                  kLastStructure = 38, kGroundTurret = 39;
// A structure's variant is its type less this: types 13 … 38 are variants 2 … 27.
constexpr int32_t kStructureVariantOffset = 11;
}  // namespace stage2_type

// Rows run in rising type number. Each structure's name carries its variant, which is its type
// less 11, so type 20 is structure-9. All the structure rows share the kind structure and the same
// last value, 700.
inline constexpr VocabularyType kStage2Types[] = {
    {stage2_type::kDiver, "diver", TypeKind::air, 30},
    {stage2_type::kCenteringDiver, "centering-diver", TypeKind::air, 30},
    {stage2_type::kScenery, "scenery", TypeKind::air, 0},
    {stage2_type::kSurgingDiver, "surging-diver", TypeKind::air, 50},
    {stage2_type::kGunship, "gunship", TypeKind::air, 500},
    {stage2_type::kPodLauncher, "pod-launcher", TypeKind::air, 20},
    {stage2_type::kMineLayer, "mine-layer", TypeKind::air, 300},
    {stage2_type::kCarrier, "carrier", TypeKind::air, 1000},
    {stage2_type::kGunner, "gunner", TypeKind::air, 50},
    {stage2_type::kGroundVehicle, "ground-vehicle", TypeKind::ground, 200},
    {13, "structure-2", TypeKind::structure, 700},
    {14, "structure-3", TypeKind::structure, 700},
    {15, "structure-4", TypeKind::structure, 700},
    {16, "structure-5", TypeKind::structure, 700},
    {17, "structure-6", TypeKind::structure, 700},
    {18, "structure-7", TypeKind::structure, 700},
    {19, "structure-8", TypeKind::structure, 700},
    {20, "structure-9", TypeKind::structure, 700},
    {21, "structure-10", TypeKind::structure, 700},
    {22, "structure-11", TypeKind::structure, 700},
    {23, "structure-12", TypeKind::structure, 700},
    {24, "structure-13", TypeKind::structure, 700},
    {25, "structure-14", TypeKind::structure, 700},
    {26, "structure-15", TypeKind::structure, 700},
    {27, "structure-16", TypeKind::structure, 700},
    {28, "structure-17", TypeKind::structure, 700},
    {29, "structure-18", TypeKind::structure, 700},
    {30, "structure-19", TypeKind::structure, 700},
    {31, "structure-20", TypeKind::structure, 700},
    {32, "structure-21", TypeKind::structure, 700},
    {33, "structure-22", TypeKind::structure, 700},
    {34, "structure-23", TypeKind::structure, 700},
    {35, "structure-24", TypeKind::structure, 700},
    {36, "structure-25", TypeKind::structure, 700},
    {37, "structure-26", TypeKind::structure, 700},
    {38, "structure-27", TypeKind::structure, 700},
    {stage2_type::kGroundTurret, "ground-turret", TypeKind::ground, 150},
};

// Play starts at progress 8000 and records come due 40 lines ahead (the later programs' 20); an
// earlier record spawns during the warp, where nothing may come.
inline constexpr StageVocabulary kStage2Vocabulary{
    .stage = 2,
    .types = kStage2Types,
    .lead = 40,
    .first = {8000, "play starts there; an earlier record would spawn in the warp"},
    .last = kNoLastTrigger,
};
