/*
 * Parses a score's text into a Score one line at a time, then checks the whole. parseScore strips
 * each line's comment, splits it into words and dispatches on the first word: a score setting, a
 * part header and its settings, a phrase or beat header and its note or drum lines, or a play
 * line. Helpers report problems by throwing Bad, which parseScore prefixes with file and line and
 * returns as `why`. A cursor tracks the open phrase's length, finishPhrase checks it when the next
 * header or the end arrives, and check then confirms that every part fills exactly the song's
 * bars.
 */
#include "tools/music/score.h"

#include <cctype>
#include <cstdlib>
#include <set>
#include <sstream>

namespace {

// Thrown with the message for the line being read; parseScore turns it into `why`.
struct Bad {
  std::string why;
};

// Every helper reports through this, so none needs an error return; only parseScore catches Bad.
[[noreturn]] void bad(const std::string& why) { throw Bad{why}; }

// Takes only a whole decimal string with nothing after its digits, within [low, high]. An empty
// string is refused explicitly because strtol would read it as 0, and "12x" fails because end
// stops at 'x'.
int number(const std::string& text, int low, int high, const std::string& what) {
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end || n < low || n > high)
    bad(what + " '" + text + "' is not a whole number from " + std::to_string(low) + " to " + std::to_string(high));
  return static_cast<int>(n);
}

const std::map<std::string, int>& drums() {
  static const std::map<std::string, int> table = {
      {"kick2", 35},  {"kick", 36}, {"rim", 37},    {"snare", 38},   {"clap", 39},  {"snare2", 40},
      {"floor2", 41}, {"hat", 42},  {"floor", 43},  {"pedal", 44},   {"tom4", 45},  {"open", 46},
      {"tom3", 47},   {"tom2", 48}, {"crash", 49},  {"tom1", 50},    {"ride", 51},  {"china", 52},
      {"bell", 53},   {"tamb", 54}, {"splash", 55}, {"cowbell", 56}, {"crash2", 57}};
  return table;
}

// Octave -1 starts at note 0, so c4 gives 12 x 5 + 0 = 60 and bb2 gives 12 x 3 + 11 - 1 = 46.
int pitchOf(const std::string& text) {
  static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (text.size() < 2 || text[0] < 'a' || text[0] > 'g') bad("'" + text + "' is not a pitch like c4, f#3 or bb2");
  int semitone = kSemitone[text[0] - 'a'];
  size_t at = 1;
  // The size check above makes index 1 valid. An accidental can push cb-1 to -1 or b#9 to 132, and
  // the final range test catches both.
  if (text[at] == '#') {
    ++semitone;
    ++at;
  } else if (text[at] == 'b') {
    --semitone;
    ++at;
  }
  const int octave = number(text.substr(at), -1, 9, "the octave of '" + text + "'");
  const int pitch = 12 * (octave + 1) + semitone;
  if (pitch < 0 || pitch > 127) bad("'" + text + "' lies outside the MIDI notes 0-127");
  return pitch;
}

// "8.", "4~16", "2." ...: ticks, then the marks after the length.
int lengthOf(const std::string& text, int division, size_t& at) {
  int total = 0;
  for (;;) {
    size_t digits = at;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    const std::string n = text.substr(at, digits - at);
    if (n != "1" && n != "2" && n != "4" && n != "8" && n != "16" && n != "32")
      bad("the length in '" + text + "' is not 1, 2, 4, 8, 16 or 32");
    const int whole = division * 4;
    // At a small division such as 2, a whole note is 8 ticks and a 1/32 note would be a quarter
    // tick, so it is refused instead of rounded.
    if (whole % std::stoi(n) != 0) bad("a 1/" + n + " note is not a whole number of ticks at this division");
    int ticks = whole / std::stoi(n);
    at = digits;
    if (at < text.size() && text[at] == '.') {
      // At division 100 a 1/16 note is 25 ticks, so "16." is refused.
      if (ticks % 2 != 0) bad("a dotted 1/" + n + " note is not a whole number of ticks at this division");
      ticks += ticks / 2;
      ++at;
    }
    total += ticks;
    if (at < text.size() && text[at] == '~') {
      ++at;
      continue;
    }
    return total;
  }
}

// Splits the token at its first colon. A rest keeps an empty pitch list, and parseScore then
// advances the cursor without storing the note. A later mark overrides an earlier one, so "!?"
// ends soft.
ScoreNote noteOf(const std::string& token, int division) {
  const size_t colon = token.find(':');
  if (colon == std::string::npos) bad("'" + token + "' is not a note like e5:8 or r:4");
  ScoreNote note;
  const std::string pitches = token.substr(0, colon);
  if (pitches != "r") {
    std::stringstream list(pitches);
    std::string one;
    while (std::getline(list, one, '+')) note.pitches.push_back(pitchOf(one));
    // Reached only by an empty pitch field such as ":8"; an empty piece between '+' signs already
    // fails in pitchOf.
    if (note.pitches.empty()) bad("'" + token + "' has no pitch");
  }
  size_t at = colon + 1;
  note.length = lengthOf(token, division, at);
  for (; at < token.size(); ++at) {
    switch (token[at]) {
      case '!':
        note.emphasis = 1;
        break;
      case '?':
        note.emphasis = -1;
        break;
      case '_':
        note.legato = true;
        break;
      default:
        bad("'" + token + "' ends in '" + token.substr(at) + "', not in the marks !, ? or _");
    }
  }
  return note;
}

// Makes one hit, a step long, for each step that is not '.'. The drum is a name from the table or
// a raw note number. '|' is dropped and the words after the drum are joined, so only steps count.
// The first line fixes the beat's ticks, and every later line must match them.
void beatLine(Phrase& beat, const std::vector<std::string>& words, const Score& score) {
  const std::string& name = words[0];
  int drum = 0;
  if (auto it = drums().find(name); it != drums().end()) {
    drum = it->second;
  } else {
    drum = number(name, 0, 127, "the drum");
  }
  std::string steps;
  for (size_t i = 1; i < words.size(); ++i)
    for (char c : words[i])
      if (c != '|') steps += c;
  if (score.barTicks() % score.grid != 0)
    bad("a bar of this division does not split into " + std::to_string(score.grid) + " steps");
  // At division 100, meter 4 and grid 16, a bar is 400 ticks and a step 25, so a 32-step line
  // lasts 800 ticks, two bars.
  const int step = score.barTicks() / score.grid;
  const int ticks = static_cast<int>(steps.size()) * step;
  if (ticks == 0 || ticks % score.barTicks() != 0)
    bad("the beat line of " + name + " has " + std::to_string(steps.size()) + " steps, not whole bars of " +
        std::to_string(score.grid));
  if (beat.ticks != 0 && beat.ticks != ticks) bad("the beat line of " + name + " is not as long as the lines above it");
  beat.ticks = ticks;
  for (size_t i = 0; i < steps.size(); ++i) {
    const char c = steps[i];
    if (c == '.') continue;
    ScoreNote hit;
    hit.start = static_cast<int>(i) * step;
    hit.length = step;
    hit.pitches = {drum};
    if (c == 'X') {
      hit.emphasis = 1;
    } else if (c == 'o') {
      hit.emphasis = -1;
    } else if (c >= '1' && c <= '9') {
      // Digits scale to 1-127: '9' gives (9 x 127 + 4) / 9 = 127, and '1' gives 131 / 9 = 14.
      hit.velocity = ((c - '0') * 127 + 4) / 9;
    } else if (c != 'x') {
      bad(std::string("'") + c + "' in the beat line of " + name + " is not one of . x X o 1-9");
    }
    beat.notes.push_back(hit);
  }
}

// A comment starts at a '#' that begins a word; inside a word it is a sharp.
std::string withoutComment(const std::string& line) {
  // So "f#4" keeps its sharp, while "c4 # held" loses everything from the '#' on.
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) return line.substr(0, i);
  return line;
}

// The name is letters, digits or '_' and may not start with a digit. A transposition of 0-48
// semitones either way must come before the repeat of 1-999. Anything left over, as in "hook*2+3",
// fails the final position test.
PlayItem playItem(const std::string& word) {
  // name[+n|-n][*n]
  const std::string expected = "'" + word + "' is not a phrase with an optional +n or -n and *n";
  size_t at = 0;
  while (at < word.size() && (std::isalnum(static_cast<unsigned char>(word[at])) || word[at] == '_')) ++at;
  if (at == 0 || std::isdigit(static_cast<unsigned char>(word[0]))) bad(expected);
  PlayItem item;
  item.phrase = word.substr(0, at);
  // Requires at least one digit, so "hook+" and "hook*" fail here.
  const auto digits = [&](size_t from) {
    size_t end = from;
    while (end < word.size() && std::isdigit(static_cast<unsigned char>(word[end]))) ++end;
    if (end == from) bad(expected);
    return end;
  };
  if (at < word.size() && (word[at] == '+' || word[at] == '-')) {
    const size_t end = digits(at + 1);
    item.transpose = number(word.substr(at + 1, end - at - 1), 0, 48, "the transposition") * (word[at] == '-' ? -1 : 1);
    at = end;
  }
  if (at < word.size() && word[at] == '*') {
    const size_t end = digits(at + 1);
    item.repeat = number(word.substr(at + 1, end - at - 1), 1, 999, "the repeat");
    at = end;
  }
  if (at != word.size()) bad(expected);
  return item;
}

// Rules that need every line read first: a song name and a bar count, a distinct channel for each
// part, and each part's play list, with repeats, lasting exactly songTicks. A "rest" item counts
// one bar, and a phrase counts its own ticks. Errors carry the offending part's or item's own
// file:line.
void check(const Score& score) {
  if (score.song.empty()) bad("the score names no song");
  if (score.bars == 0) bad("the score gives no number of bars");
  std::set<int> channels;
  for (const Part& part : score.parts) {
    if (part.channel < 0) throw Bad{part.where + ": part " + part.name + " has no channel"};
    if (!channels.insert(part.channel).second)
      throw Bad{part.where + ": a second part on channel " + std::to_string(part.channel + 1)};
    const auto it = score.plays.find(part.name);
    if (it == score.plays.end()) throw Bad{part.where + ": part " + part.name + " plays nothing"};
    long ticks = 0;
    for (const PlayItem& item : it->second) {
      int length = score.barTicks();
      if (item.phrase != "rest") {
        const auto phrase = score.phrases.find(item.phrase);
        if (phrase == score.phrases.end()) throw Bad{item.where + ": no phrase or beat is called " + item.phrase};
        if (phrase->second.beat && item.transpose != 0) throw Bad{item.where + ": a beat cannot be transposed"};
        // Each stored pitch is checked after transposition, so c9 (120) played +8 gives 128 and
        // fails.
        for (const ScoreNote& note : phrase->second.notes)
          for (int pitch : note.pitches)
            if (pitch + item.transpose < 0 || pitch + item.transpose > 127)
              throw Bad{item.where + ": " + item.phrase + " transposed by " + std::to_string(item.transpose) +
                        " leaves the MIDI notes 0-127"};
        length = phrase->second.ticks;
      }
      // At 400 ticks a bar, an 800-tick phrase played *3 adds 2400, and a 27-bar song needs 10800
      // in all.
      ticks += static_cast<long>(length) * item.repeat;
    }
    if (ticks != score.songTicks())
      throw Bad{part.where + ": part " + part.name + " plays " +
                std::to_string(static_cast<double>(ticks) / score.barTicks()) + " bars, not the song's " +
                std::to_string(score.bars)};
  }
  for (const auto& [name, items] : score.plays) {
    bool declared = false;
    for (const Part& part : score.parts) declared |= part.name == name;
    if (!declared) throw Bad{items.front().where + ": no part is called " + name};
  }
}

}  // namespace

// Resets the score first. `part` and `phrase` mark the open block; at most one is set at a time,
// because every header clears both before setting its own.
bool parseScore(const std::string& text, const std::string& fileName, Score& score, std::string& why) {
  score = Score{};
  std::stringstream lines(text);
  std::string line;
  int lineNumber = 0;
  // Points into score.parts. finishPhrase clears it before the next part is pushed, which matters
  // because push_back may move the vector's elements.
  Part* part = nullptr;
  Phrase* phrase = nullptr;
  int cursor = 0;  // the phrase's ticks so far
  // A note phrase must span a nonzero whole number of bars, so at 400 ticks a bar a cursor of 1000
  // fails. A beat gets its ticks from its first line, so zero ticks means it had no lines.
  const auto finishPhrase = [&] {
    if (phrase && !phrase->beat) {
      if (cursor == 0 || cursor % score.barTicks() != 0)
        bad("phrase " + phrase->name + " lasts " + std::to_string(cursor) + " ticks, not whole bars of " +
            std::to_string(score.barTicks()));
      phrase->ticks = cursor;
    }
    if (phrase && phrase->beat && phrase->ticks == 0) bad("beat " + phrase->name + " has no lines");
    phrase = nullptr;
    part = nullptr;
  };
  try {
    while (std::getline(lines, line)) {
      ++lineNumber;
      const std::string where = fileName + ":" + std::to_string(lineNumber);
      try {
        std::stringstream tokens(withoutComment(line));
        std::vector<std::string> words;
        for (std::string w; tokens >> w;) words.push_back(w);
        if (words.empty()) continue;
        const std::string& key = words[0];
        const auto one = [&](const std::string& what) -> const std::string& {
          if (words.size() != 2) bad(key + " takes one " + what);
          return words[1];
        };
        // Only headers and play lines close the open block, so settings and note lines that follow
        // belong to the block just opened.
        if (key == "part" || key == "phrase" || key == "beat" || key == "play") finishPhrase();
        if (key == "song") {
          score.song = one("name");
        } else if (key == "division") {
          // Tick lengths of notes already read depend on the division, so it may not change once a
          // phrase exists, and a phrase header requires it to be set.
          if (!score.phrases.empty()) bad("the division comes before the phrases");
          score.division = number(one("number"), 1, 0x7FFF, "the division");
        } else if (key == "meter") {
          score.meter = number(one("number"), 1, 16, "the meter");
        } else if (key == "grid") {
          score.grid = number(one("number"), 1, 64, "the grid");
        } else if (key == "bars") {
          score.bars = number(one("number"), 1, 999, "the number of bars");
        } else if (key == "timer") {
          score.timerTicks = number(one("number"), 1, 30, "the timer ticks of a MIDI tick");
        } else if (key == "digitised") {
          if (words.size() != 4)
            bad("digitised takes a file name, the ticks between restarts and the ticks of the program's start-up");
          score.digitised = words[1];
          score.restartTicks = number(words[2], 1, 1000000, "the ticks between restarts");
          score.startupTicks = number(words[3], 0, 1000000, "the ticks of the program's start-up");
        } else if (key == "part") {
          score.parts.push_back(Part{.name = one("name"), .where = where});
          part = &score.parts.back();
        } else if (key == "phrase" || key == "beat") {
          if (score.division == 0) bad("the division comes before the phrases");
          const std::string& name = one("name");
          // "rest" is reserved for the silent bar of play lines. The count runs before operator[]
          // creates the entry.
          if (name == "rest" || score.phrases.count(name)) bad("a second phrase called " + name);
          phrase = &score.phrases[name];
          phrase->name = name;
          phrase->beat = key == "beat";
          phrase->where = where;
          cursor = 0;
        } else if (key == "play") {
          if (words.size() < 3) bad("play takes a part and what it plays");
          auto& items = score.plays[words[1]];
          for (size_t i = 2; i < words.size(); ++i) {
            items.push_back(playItem(words[i]));
            items.back().where = where;
          }
        } else if (part) {
          const std::string& value = one("value");
          if (key == "channel") {
            // Stored zero-based: the score's channel 10 becomes 9, and program 82 becomes 81.
            part->channel = number(value, 1, 16, "the channel") - 1;
          } else if (key == "program") {
            part->program = number(value, 1, 128, "the program") - 1;
          } else if (key == "program_p") {
            part->programP = number(value, 1, 128, "the program") - 1;
          } else if (key == "volume") {
            part->volume = number(value, 0, 127, "the volume");
          } else if (key == "pan") {
            part->pan = number(value, 0, 127, "the pan");
          } else if (key == "reverb") {
            part->reverb = number(value, 0, 127, "the reverb");
          } else if (key == "chorus") {
            part->chorus = number(value, 0, 127, "the chorus");
          } else if (key == "velocity") {
            part->velocity = number(value, 1, 127, "the velocity");
          } else if (key == "gate") {
            part->gate = number(value, 1, 100, "the gate");
          } else {
            bad("'" + key + "' is not a setting of a part");
          }
        } else if (phrase && phrase->beat) {
          beatLine(*phrase, words, score);
        } else if (phrase) {
          // Rests advance the cursor too, so they shift the start of later notes without being
          // stored.
          for (const std::string& token : words) {
            ScoreNote note = noteOf(token, score.division);
            note.start = cursor;
            cursor += note.length;
            if (!note.pitches.empty()) phrase->notes.push_back(note);
          }
        } else {
          bad("'" + key + "' is not a setting of a score");
        }
      } catch (const Bad& b) {
        // Adds this line's file:line once; the outer catch then keeps messages that already begin
        // with the file name.
        throw Bad{where + ": " + b.why};
      }
    }
    try {
      finishPhrase();
    } catch (const Bad& b) {
      throw Bad{fileName + ":" + std::to_string(lineNumber) + ": " + b.why};
    }
    for (Part& p : score.parts)
      if (p.programP < 0) p.programP = p.program;
    check(score);
  } catch (const Bad& b) {
    // Messages from check begin with a part's or item's where, which already starts with fileName,
    // so the name is added only when it is missing.
    why = b.why.find(fileName) == 0 ? b.why : fileName + ": " + b.why;
    return false;
  }
  return true;
}
