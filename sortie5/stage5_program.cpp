// Stage 5 as data for the shared stage flow.
#include "engine/map_frames.h"
#include "frames/hud.h"
#include "player/player_tail.h"
#include "sortie5/stage5.h"
#include "sortie5/stage5_art.h"
#include "sortie5/stage5_spawner.h"
#include "stage/stage_flow_signs.h"
#include "stage/stage_sounds.h"

constinit const StageProgram kStage5Program{
    .entries = {.onePlayerScript = "stage51.scr",
                .twoPlayerScript = "stage52.scr",
                .map = "stage5.map",
                .upperMap = nullptr,
                .tiles = "stage5.til",
                .palette = "pelk.pal"},
    // No warp: the ships fly from the first frame of play, so they get their keys as they are
    // made. The start-up's steps run in stage 2's order, and the intro fades up from the black
    // the start-up left.
    .startUp = {.order = StartUpOrder::filesFirst,
                .keysAtCreation = true,
                .darkBlueFill = false,
                .mousePlacedEarly = true},
    .sound = &kStage5Sound,
    .build = kStage5,
    .art = {.enemies = &kStage5EnemyArt, .signs = kStageFlowSigns, .hud = &frames::hud::frameSet},
    .frames = {.scroll = scrollMapFrame,
               .scrollBy = scrollMapFrameBy,
               .introScroll = scrollMapTwoLines,
               .pauseFrame = stage5Frame,
               .tail = &kPlayersWindowTail},
    .keepAlive = {.playing = 39200, .paused = 47040},
    // Nothing before the first frame: the music's period counts from the timer's start.
    .preparation = {.paleTarget = false, .takeControls = false, .stampMusicStart = false},
    .colourCycle = {.first = 0, .ranges = 0},
    .clearFrameExtra = nullptr,
    // 200 frames, speeding up a line every ten: 2,100 lines.
    .flyOut = {.frames = 200, .speedUpEvery = 10, .firstFadeFrame = 141},
    // The tints cover every entry; each fade pass waits a tick.
    .fades = {.tintFirst = 0, .tintEnd = 256, .fadeWait = 1},
    .handover = {.rule = HandoverRule::aShipPresent, .stageDigit = '5'},
    .spawning = {.create = spawnStage5Object, .lead = kStage5SpawnLead},
};
