// Scores: the readable sources of the game's General MIDI songs in data/music/, one file a song.
//
//   # comment (a '#' that begins a word; inside one it is a sharp)
//   song st2                   the files made: st2.mid, st2m.mid, st2_p.mid, st2m_p.mid
//   division 100               ticks per quarter note (the tempo follows from the game's tick rule)
//   meter 4                    quarter notes in a bar
//   grid 16                    steps in a bar of a drum beat
//   bars 27                    the song's length: every part plays exactly this many bars
//   timer 3                    the sound kit's timer ticks a MIDI tick lasts: the program divides
//                              its frame period by this once the looping song plays (stage 2: 3,
//                              stage 6: 2); 3 unless given
//   digitised st2_8k.wav 32480 2020   the digitised version, the sound kit's ticks between
//                              the restarts that loop it, and the ticks of the program's
//                              start-up: from starting the song to its main loop's first
//                              check of it, at the slowest frame period
//
//   part lead                  a part: one channel and its sound
//     channel 1                1-16 (10 is General MIDI's drum channel)
//     program 82               General MIDI program 1-128 (82: Lead 2, sawtooth)
//     program_p 81             the program of the "_p" arrangement (default: the same)
//     volume 100               controller 7, which the game scales by its music volume
//     pan 64  reverb 40  chorus 0   controllers 10, 91 and 93 (each on a line of its own)
//     velocity 96              a plain note's velocity; "!" accents a note, "?" softens it
//     gate 90                  the part of its written length that a note sounds, in percent
//
//   phrase hook                notes for any part, whole bars, on as many lines as wanted
//     e5:8. g5:8. b5:8 a5:16 b5:16 a5:16 g5:16 f#5:8 g5:8
//     e4+g4+b4:2 r:4 c5:4~16 d5:8._ ...
//
//   beat groove                a drum beat: one line per drum, `grid` steps a bar
//     kick  X.x...x.|X.x...x.  ("." nothing, "x" a hit, "X" accented, "o" soft, "1"-"9" a
//     snare ....X...|....X...   velocity in ninths; "|" and blanks are only for the eye)
//
//   play lead rest*2 hook hook+5 hook*2   a part's bars in order: phrases, "+n" or "-n"
//                              semitones of transposition, "*n" repeats, "rest" a silent bar;
//                              further play lines for the same part go on from there
//
// A note is a pitch (c4 is middle C, 60; "#" and "b" raise and lower) or a chord of pitches
// joined by "+", or "r" for a rest; then ":" and a length (1, 2, 4, 8, 16 or 32, "." dotting
// it, "~" tying on another); then marks: "!" accent, "?" soft, "_" legato (sounds its whole
// length). Drums are kick, kick2, snare, snare2, rim, clap, hat, pedal, open, crash, crash2,
// ride, bell, china, splash, tom1 ... tom4 (high to low), floor, floor2, tamb, cowbell, or a
// note number.
#pragma once
#include <map>
#include <string>
#include <vector>

struct Part {
  std::string name;
  int channel = -1;  // 0-15
  int program = 0;   // 0-127
  int programP = -1;
  int volume = 100;
  int pan = 64;
  int reverb = 40;
  int chorus = 0;
  int velocity = 96;
  int gate = 90;
  std::string where;
};

struct ScoreNote {
  int start = 0;   // ticks from the phrase's start
  int length = 0;  // ticks written
  std::vector<int> pitches;
  int velocity = 0;  // a beat's own velocity (1-127), or 0: the part's
  int emphasis = 0;  // +1 accent, -1 soft
  bool legato = false;
};

struct Phrase {
  std::string name;
  int ticks = 0;
  bool beat = false;  // drums: lengths of a step, transposition not allowed
  std::vector<ScoreNote> notes;
  std::string where;
};

struct PlayItem {
  std::string phrase;  // "rest": a silent bar
  int transpose = 0;
  int repeat = 1;
  std::string where;
};

struct Score {
  std::string song;
  int division = 0;
  int meter = 4;
  int grid = 16;
  int bars = 0;
  int timerTicks = 3;
  std::string digitised;
  int restartTicks = 0;
  int startupTicks = 0;
  std::vector<Part> parts;
  std::map<std::string, Phrase> phrases;
  std::map<std::string, std::vector<PlayItem>> plays;  // by part name

  int barTicks() const { return division * meter; }
  int songTicks() const { return barTicks() * bars; }
  // The timer divisor a MIDI tick of the looping song must come to (`midiTempoDivisor`): its
  // timer ticks, each of the sound kit's divisor 2125.
  int songTimerDivisor() const { return timerTicks * 2125; }
};

// False, with "file:line: why", for anything the table above does not allow: an unknown
// setting, a pitch outside 0-127, a phrase that is not whole bars, a part that does not fill
// the song, a name used twice or never declared.
bool parseScore(const std::string& text, const std::string& fileName, Score& score, std::string& why);
