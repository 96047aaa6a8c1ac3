// The title program: the attract stage scrolling in grey under the title, the menu and the
// options, and the choice, speed and volumes written back into pelk.cfg for the launcher.
#pragma once
#include <cstdint>
#include <string>

#include "engine/sound_startup.h"
#include "formats/attract_vocabulary.h"
#include "formats/stage_script.h"
#include "stage/stage_run.h"

// What the title plays: the menu's two effects, its digitised song and its MIDI pairs.
inline constexpr const char* kTitleEffects[] = {"shot.wav", "item1.wav"};
inline constexpr SoundProgram kTitleSound{.effects = kTitleEffects,
                                          .digitisedMusic = "title8k.wav",
                                          .memoryMargin = 100000,
                                          .generalMidi = {"titlem.mid", "title.mid"},
                                          .professional = {"titlem_p.mid", "title_p.mid"},
                                          .loopLimit = 65535,
                                          .framePeriodDivisor = 3};

// The digitised song is started again once this many ticks have passed since its last start.
constexpr int32_t kTitleMusicInterval = 21280;
constexpr int32_t kAttractSpawnLead = kAttractVocabulary.lead;
// The attract stage ends the menu when it has scrolled this far.
constexpr int32_t kAttractEnd = 4000;

// The menu's sounds, by the ids the effects were loaded at.
constexpr int32_t kMenuKeySound = 0;
constexpr int32_t kMenuEnterSound = 1;
constexpr int32_t kMenuVoice = 6;

// The title as a program record: its archive entries, its sound, its profile and art, its spawner.
// A run of it keeps the directory of pelk.cfg in its arguments and a live configuration: the
// choice, the delay and the volumes, which the menus change.
extern const StageProgram kTitleProgram;

// The token first, then the directory. False, with the message in `why`, when either is wrong
// or missing: then nothing may be touched.
bool checkTitleArguments(int argc, const char* const* argv, std::string& directory, std::string& why);

// Colours 0-223 (the stage and its objects) at two thirds of their grey, 224-255 (the title's
// own graphics) as stored.
void setGreyBackgroundPalette();
// The grey a stage colour shows as: its brightness, at two thirds.
uint8_t titleGrey(uint8_t r, uint8_t g, uint8_t b);

// One frame of the title: a line of stage 1, the objects, the HUD, the present; the attract
// script's due records unless `spawn` is false; then the wait for the run's frame period.
void runTitleFrame(const StageRun& run, bool spawn = true);
// The digitised music started again when its time has come (menu and options loops only).
void keepTitleMusic(const StageRun& run);

// The attract stage's hooks: the logo's dots, and what each script type creates.
void loadLogoDots();
void createAttractObject(const SpawnRecord& record);
