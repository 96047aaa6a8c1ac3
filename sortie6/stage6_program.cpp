// Stage 6 as data for the shared stage flow.
#include "engine/map_frames.h"
#include "frames/hud.h"
#include "player/player_tail.h"
#include "sortie6/distance_director.h"
#include "sortie6/stage6.h"
#include "sortie6/stage6_art.h"
#include "sortie6/stage6_spawner.h"
#include "stage/stage_flow_signs.h"
#include "stage/stage_sounds.h"

// The digitised song restarts after this many ticks, in play and while paused alike.
constexpr int32_t kStage6MusicPeriod = 37520;

constinit const StageProgram kStage6Program{
    .entries = {.onePlayerScript = "sortie61.scr",
                .twoPlayerScript = "sortie62.scr",
                .map = "sortie6.map",
                .upperMap = "sortie6up.map",
                .tiles = "sortie6.til",
                .palette = "pelk.pal"},
    // No warp: the ships fly from the first frame of play, so they get their keys as they are
    // made. The picture is drawn before the old hand-over files go, and the intro fades up from
    // the black the start-up left.
    .startUp = {.order = StartUpOrder::screenFirst,
                .keysAtCreation = true,
                .darkBlueFill = false,
                .mousePlacedEarly = false},
    .sound = &kStage6Sound,
    .build = kStage6,
    .art = {.enemies = &kStage6EnemyArt, .signs = kStageFlowSigns, .hud = &frames::hud::frameSet},
    // Every frame scrolls one ground line and two upper lines, the intro's and the fly-out's too.
    .frames = {.scroll = scrollMapFrame,
               .scrollBy = nullptr,
               .introScroll = scrollMapFrame,
               .pauseFrame = stage6PauseFrame,
               .tail = &kPlayersLayersTail},
    .keepAlive = {.playing = kStage6MusicPeriod, .paused = kStage6MusicPeriod},
    // Nothing before the first frame: the music's period counts from the timer's start.
    .preparation = {.paleTarget = false, .takeControls = false, .stampMusicStart = false},
    // The lava: 224-227.
    .colourCycle = {.first = 224, .ranges = 1},
    .clearFrameExtra = nullptr,
    .flyOut = {.frames = 200, .speedUpEvery = 0, .firstFadeFrame = 141},
    // The tints cover every entry; each fade pass waits a tick.
    .fades = {.tintFirst = 0, .tintEnd = 256, .fadeWait = 1},
    .handover = {.rule = HandoverRule::livesOrCreditsLeft, .stageDigit = '6'},
    .spawning = {.create = spawnStage6Object,
                 .lead = kStage6SpawnLead,
                 .bossType = kFinalBossRecord,
                 .bossHold = kFinalBossHold},
};
