// A stage program as data: one constant record per program (stage 2's in sortie2/) holds
// everything in which the stage programs' shared flow differs from one program to the next, so
// the start-up, the joins, the main loop's steps, the tally, the clear and game-over sequences
// and the hand-over are written once, in stage/, and each program gives its record.
#pragma once
#include <cstdint>

#include "enemies/enemy_art.h"
#include "engine/frame_tail.h"
#include "engine/sound_startup.h"
#include "engine/stage_script.h"
#include "formats/frame.h"
#include "stage/stage_build.h"
#include "stage/stage_signs.h"

// The stage's entries in the resource archive.
struct StageEntries {
  const char* onePlayerScript;
  const char* twoPlayerScript;  // when both players are present at start-up
  const char* map;
  const char* upperMap;  // the nearer layer of a two-layer playfield; null for one layer
  const char* tiles;
  const char* palette;
};

// The order of the start-up's last steps, once sound and music run.
enum class StartUpOrder {
  // The hand-over files deleted, the video mode, the keyboard taken; then the stage palette,
  // the mouse placed and the first screen.
  filesFirst,
  // The video mode, the stage palette, the mouse placed, the first screen; then the hand-over
  // files deleted and the keyboard taken.
  screenFirst,
};

// Where the programs' start-ups differ.
struct StageStartUp {
  StartUpOrder order;
  // The handed-over ships get their configured keys as they are made, for a stage that flies
  // them from its first frame; off, they have none until the program hands the controls over.
  bool keysAtCreation;
  // The stage palette's loader shows dark blue, from which the intro fades in; off, the colours
  // stay black from the start-up's fade and the intro fades up from black.
  bool darkBlueFill;
  // The mouse, started right after the ships, is also placed at the screen's centre then, and not
  // only again with the first screen.
  bool mousePlacedEarly;
};

struct StageArt {
  // The program's look for the enemies that several programs share, installed before any enemy
  // is made; null for a program without them. (The ships and the effects link their frames.)
  const EnemyArt* enemies;
  // The intro banner, the pause sign, the tally's digits and medal coins.
  StageSigns signs;
  // The HUD's font and icons; null, the HUD shows none.
  const FrameSet* hud;
};

// The program's frames: each scrolls its map, runs the objects, draws the HUD and shows the
// picture through the frame tail.
struct StageFrames {
  void (*scroll)();                 // one line: the clear sequence's run-on and tally frames
  void (*scrollBy)(int32_t lines);  // a fly-out that speeds up; null when it does not
  void (*introScroll)();            // after the intro's fade step
  void (*pauseFrame)();             // the one frame the pause runs before it waits
  const FrameTail* tail;
};

// Ticks after which the digitised music is started again, in play and while paused.
struct MusicKeepAlive {
  int32_t playing;
  int32_t paused;
};

// What the program does before the first frame of its main loop, besides arming the game-over
// countdown.
struct LoopPreparation {
  bool paleTarget;       // target colours 1-255 a pale version of the shown ones
  bool takeControls;     // the ships start without keys, until the program hands them back
  bool stampMusicStart;  // the music's keep-alive counts from here, not from start-up
};

// Ranges of four colours, each rotated one entry left every frame of play.
struct ColourCycle {
  int16_t first;  // the first range's first entry; the others follow it
  int16_t ranges;
};

// The ships flying out after the tally, the map speeding away under them.
struct FlyOut {
  int32_t frames;
  // Frame n scrolls n / speedUpEvery + 1 lines (StageFrames::scrollBy); 0: one line a frame
  // (StageFrames::scroll).
  int32_t speedUpEvery;
  // The fade toward the blue tint runs in this frame and every one after it.
  int32_t firstFadeFrame;
};

// The end sequences' fades.
struct EndFades {
  // The entries the blue tint of the fly-out and the red tint of game over cover: tintFirst up
  // to, not including, tintEnd.
  int16_t tintFirst;
  int16_t tintEnd;
  // Ticks waited after each pass of the fades to red and to black.
  int32_t fadeWait;
};

// When a cleared stage leaves the hand-over files for the next program.
enum class HandoverRule {
  aShipPresent,        // player 1 or player 2 present at the end
  livesOrCreditsLeft,  // credits, or either life counter, above 0 (what "$$i.$$$" carries)
};

struct HandoverWrite {
  HandoverRule rule;
  char stageDigit;  // the byte after the seven words of "$$i.$$$"
};

// The stage script's records: the program's table of what each type creates, and how far ahead
// of the view a record comes due.
struct StageSpawning {
  void (*create)(const SpawnRecord& record);
  int32_t lead;
  // For a stage whose end waits on a boss that only a script record makes: the record's type,
  // and the scroll progress at which the stage holds until the boss is beaten. A bossHold of 0
  // (the default) for a stage whose boss comes without one.
  int32_t bossType = 0;
  int32_t bossHold = 0;
};

struct StageProgram {
  StageEntries entries;
  StageStartUp startUp;
  const SoundProgram* sound;
  StageBuild build;
  StageArt art;
  StageFrames frames;
  MusicKeepAlive keepAlive;
  LoopPreparation preparation;
  ColourCycle colourCycle;
  // Run after the scroll in every frame of the clear sequence (stage 2: its star field); null
  // for none.
  void (*clearFrameExtra)();
  FlyOut flyOut;
  EndFades fades;
  HandoverWrite handover;
  StageSpawning spawning;
};
