#include "frames/hud.h"
#include "title/attract_art.h"
#include "title/title.h"

// The title reads one script and one ground; its colours are compiled in, and it has none of the
// stage flow's signs, frames, ends or hand-over.
constinit const StageProgram kTitleProgram{
    .entries = {.onePlayerScript = "stage11.scr",
                .twoPlayerScript = "stage11.scr",
                .map = "stage1.map",
                .upperMap = nullptr,
                .tiles = "stage1b.til",
                .palette = nullptr},
    .startUp = {},
    .sound = &kTitleSound,
    .build = kTitle,
    .art = {.enemies = &kTitleEnemyArt, .signs = {}, .hud = &frames::hud::frameSet},
    .frames = {},
    .keepAlive = {},
    .preparation = {},
    .colourCycle = {},
    .clearFrameExtra = nullptr,
    .flyOut = {},
    .fades = {},
    .handover = {},
    .spawning = {.create = createAttractObject, .lead = kAttractSpawnLead},
};
