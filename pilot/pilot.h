// The pilot: a player made of code that flies a stage program headless and reports where its
// ships were lost. It runs inside the program's process, in a pilot build of it that is never
// installed or started by the launcher: once a frame it reads what a player sees (the object
// list, the ships, the counters) and presses the configured keys through the stand-in keyboard,
// as a person would. It changes no rule and draws nothing from the game's random sequence.
#pragma once
#include <cstdint>

struct GameObject;

// What a pilot makes of an object on the playfield.
enum class Seen {
  nothing,  // effects, shots, scenery: flown through
  bullet,   // enemy bullets and shells
  body,     // an enemy that rams a ship it touches
  rising,   // an enemy coming up (out of the water) that will ram once it is up: not yet a target
  mine,
  beam,
  item,     // a pick-up worth flying to
  target,   // something to shoot that does not ram (ground structures, turrets)
  boss,     // the boss's core (also rams)
};

// Each stage program's pilot build names its own kinds of object.
using Classifier = Seen (*)(const GameObject& object);

// Registers the pilot with the stand-in PC before the program starts: its once-a-frame look at
// the game and its report at the program's end. It flies from `playStarts` on, the progress where
// the stage hands the ships to the player, and its report counts lines from there. Its settings come from the environment:
// PILOT_SEED (the pilot's own generator, default 1), PILOT_REPORT (a file that receives the
// report as well as standard output), PILOT_STILL=1 (the ships only fire, as a player who has
// not yet found the stick: what the opening must not punish) and PILOT_NOVICE=1 (a slower eye:
// it steers 10-13 frames after it sees instead of 5-8, as a player new to the game, whose
// losses show where a stage is hard).
void startPilot(Classifier classify, int32_t playStarts);
