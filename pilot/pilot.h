// The pilot: a player made of code that flies a stage program headless and reports where its
// ships were lost. It runs inside the program's process, in a pilot build of it that is never
// installed or started by the launcher: once a frame it reads what a player sees (the object
// list, the ships, the counters) and presses the configured keys through the stand-in keyboard,
// as a person would. It changes no rule and draws nothing from the game's random sequence.
#pragma once
#include <cstdint>
#include <vector>

struct GameObject;

// Motion in the pilot's forecasts is in sixteenths of a pixel a frame.
constexpr int32_t kSubPixels = 16;

// What a pilot makes of an object on the playfield.
enum class Seen {
  nothing,  // effects, shots, scenery: flown through
  bullet,   // enemy bullets and shells
  body,     // an enemy that rams a ship it touches
  rising,   // an enemy coming up (out of the water) that will ram once it is up: not yet a target
  mine,
  beam,
  item,    // a pick-up worth flying to
  target,  // something to shoot that does not ram (ground structures, turrets)
  gun,     // a target that fires from close by (a ground turret): shot from further off, never waited beside
  boss,    // the boss's core (also rams)
};

// Each stage program's pilot build names its own kinds of object.
using Classifier = Seen (*)(const GameObject& object);

// Harm a player sees coming before it is there: the area it covers in this frame (playfield
// coordinates, edges included; a shot not yet fired stands back along its course by the frames
// it has still to wait), how far it moves each frame over and above its object's motion (in
// `kSubPixels`), and the frames until it is there (a beam or a shot not yet fired): a ship may
// cross the area before then.
struct Forecast {
  Seen seen = Seen::nothing;
  int32_t left = 0, top = 0, right = -1, bottom = -1;
  int32_t vx = 0, vy = 0;
  int32_t after = 0;
  // A shot still to be thrown rides with its object until it is out (`after`), then flies on its
  // own: its thrower's later moves do not carry it.
  bool thrown = false;
};

// What a player reads from an object's warnings before its attacks come (a boss opening up before
// it fires a beam, a thrower turning its stream of shots): the pilot keeps out of each forecast as
// if the harm were already there.
using Telegraph = void (*)(const GameObject& object, std::vector<Forecast>& coming);

// Registers the pilot with the stand-in PC before the program starts: its once-a-frame look at
// the game and its report at the program's end. It flies from `playStarts` on, the progress where
// the stage hands the ships to the player, and its report counts lines from there. Its settings come from the
// environment: PILOT_SEED (the pilot's own generator, default 1), PILOT_REPORT (a file that receives the report as well
// as standard output), PILOT_STILL=1 (the ships only fire, as a player who has not yet found the stick: what the
// opening must not punish) and PILOT_NOVICE=1 (a slower eye: it steers 10-13 frames after it sees instead of 5-8, as a
// player new to the game, whose losses show where a stage is hard). A stage whose enemies announce their attacks passes
// a `telegraph` to read them. A stage whose bosses are best fought from one height passes it as
// `bossFightY`: while a boss is on the screen the ships wait there, not where each likes to.
void startPilot(Classifier classify, int32_t playStarts, Telegraph telegraph = nullptr, int32_t bossFightY = 0);
