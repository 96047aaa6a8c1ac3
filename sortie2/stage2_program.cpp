// Stage 2 as data for the shared stage flow.
#include "engine/map_frames.h"
#include "frames/hud.h"
#include "player/player_tail.h"
#include "sortie2/stage2.h"
#include "sortie2/stage2_art.h"
#include "sortie2/stage2_spawner.h"
#include "sortie2/warp.h"
#include "stage/stage_flow_signs.h"
#include "stage/stage_sounds.h"

constinit const StageProgram kStage2Program{
    .entries = {.onePlayerScript = "stage21.scr",
                .twoPlayerScript = "stage22.scr",
                .map = "stage2.map",
                .upperMap = nullptr,
                .tiles = "stage2.til",
                .palette = "pelk2.pal"},
    // The warp takes the controls at once and hands them back later: the ships start without keys.
    .startUp = {.order = StartUpOrder::filesFirst,
                .keysAtCreation = false,
                .darkBlueFill = true,
                .mousePlacedEarly = false},
    .sound = &kStage2Sound,
    .build = kStage2,
    .art = {.enemies = &kStage2EnemyArt, .signs = kStageFlowSigns, .hud = &frames::hud::frameSet},
    .frames = {.scroll = scrollMapFrame,
               .scrollBy = scrollMapFrameBy,
               .introScroll = scrollMapTwoLines,
               .pauseFrame = scrollMapFrame,
               .tail = &kPlayersWindowTail},
    .keepAlive = {.playing = 32480, .paused = 47040},
    // The warp fades to the pale colours with the ships' controls taken; the music's period
    // counts from the first frame of play.
    .preparation = {.paleTarget = true, .takeControls = true, .stampMusicStart = true},
    .colourCycle = {.first = 228, .ranges = 3},
    // The stars fly on under the tally and the fly-out.
    .clearFrameExtra = starFieldStep,
    .flyOut = {.frames = 300, .speedUpEvery = 10, .firstFadeFrame = 241},
    // Entries 0 and 255 keep their colours through the tints; the fades run without waiting.
    .fades = {.tintFirst = 1, .tintEnd = 255, .fadeWait = 0},
    .handover = {.rule = HandoverRule::aShipPresent, .stageDigit = '2'},
    .spawning = {.create = spawnStage2Object, .lead = kStage2SpawnLead},
};
