// The music generator's score language and what it compiles to.
#include "tools/music/score.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/midi_player.h"
#include "tools/music/digitise.h"
#include "tools/music/song_compiler.h"

namespace {

const std::string kHeader =
    "song t\n"
    "division 100\n"
    "bars 2\n"
    "part lead\n"
    "  channel 3\n"
    "  program 82\n"
    "  velocity 90\n"
    "  gate 50\n";

// Parses the text and fails the test if parsing fails, but still returns whatever score was filled
// in.
Score parsed(const std::string& text) {
  Score score;
  std::string why;
  EXPECT_TRUE(parseScore(text, "t.score", score, why)) << why;
  return score;
}

// Phrase a adds up to one 400-tick bar. The dotted eighth is 50 + 25 = 75, the sixteenth 25, the
// rest 100, the quarter tied to an eighth 150 and the last eighth 50. Beat b has sixteen steps of
// 25 ticks each, so a and b together fill the two bars.
TEST(Score, NotesChordsMarksAndBeatsBecomeTicks) {
  const Score score = parsed(kHeader +
                             "phrase a   # a comment, and f#4 is a sharp\n"
                             "  e4+g4:8. f#4:16! r:4 bb3:4~8? c5:8_\n"
                             "beat b\n"
                             "  kick X...|x...|o...|9...\n"
                             "play lead a b\n");
  const Phrase& a = score.phrases.at("a");
  // 75 + 25 + 100 + 150 + 50 = 400.
  EXPECT_EQ(a.ticks, 400);
  ASSERT_EQ(a.notes.size(), 4u);
  EXPECT_EQ(a.notes[0].pitches, (std::vector<int>{64, 67}));
  // e4 and g4 share one start as a chord, with the dotted eighth's 75 ticks.
  EXPECT_EQ(a.notes[0].length, 75);
  EXPECT_EQ(a.notes[1].pitches, (std::vector<int>{66}));
  // "!" gives +1 emphasis and "?" gives -1.
  EXPECT_EQ(a.notes[1].start, 75);
  EXPECT_EQ(a.notes[1].emphasis, 1);
  EXPECT_EQ(a.notes[2].pitches, (std::vector<int>{58}));
  // The rest takes ticks 100 to 200, so bb3 starts at 200 with 100 + 50 ticks.
  EXPECT_EQ(a.notes[2].start, 200);
  EXPECT_EQ(a.notes[2].length, 150);
  EXPECT_EQ(a.notes[2].emphasis, -1);
  EXPECT_TRUE(a.notes[3].legato);
  const Phrase& b = score.phrases.at("b");
  EXPECT_TRUE(b.beat);
  ASSERT_EQ(b.notes.size(), 4u);
  // The "|" marks take no step, so the second hit is four steps of 25 ticks in.
  EXPECT_EQ(b.notes[1].start, 100);
  EXPECT_EQ(b.notes[3].velocity, 127);
  EXPECT_EQ(b.notes[0].pitches, (std::vector<int>{36}));
}

TEST(Score, MistakesAreNamedWithTheirLine) {
  const struct {
    std::string text;
    const char* says;
  } cases[] = {
      {kHeader + "phrase a\n  e4:3 r:2.\nplay lead a*2\n", "t.score:10: the length in 'e4:3'"},
      {kHeader + "phrase a\n  e4:4 r:2\nplay lead a*2\n", "not whole bars"},
      {kHeader + "phrase a\n  h4:1\nplay lead a*2\n", "is not a pitch"},
      {kHeader + "phrase a\n  a9:1\nplay lead a*2\n", "outside the MIDI notes"},
      {kHeader + "phrase a\n  e4:1\nplay lead a\n", "plays 1.0"},
      {kHeader + "phrase a\n  e4:1\nplay lead a a+90\n", "transposition"},
      {kHeader + "phrase a\n  g9:1\nplay lead a a+1\n", "leaves the MIDI notes"},
      {kHeader + "phrase a\n  e4:1\nplay lead a b\n", "no phrase or beat is called b"},
      {kHeader + "beat a\n  kick x...\nplay lead a*2\n", "not whole bars of 16"},
      {kHeader + "beat a\n  kick x...x...x...x...\n  hat xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\nplay lead a*2\n",
       "not as long"},
      {kHeader + "beat a\n  kick x...x...x...x...\nplay lead a+1*2\n", "a beat cannot be transposed"},
      {kHeader + "  loudness 3\n", "not a setting of a part"},
      {kHeader + "phrase a\n  e4:1\nplay lead a*2\nplay drums a*2\n", "no part is called drums"},
      {kHeader + "part other\n  channel 3\nphrase a\n  e4:1\nplay lead a*2\nplay other a*2\n",
       "a second part on channel 3"},
      {"song t\nbars 1\nphrase a\n", "the division comes before"},
      {"song t\ntimer 0\n", "t.score:2: the timer ticks of a MIDI tick"},
      {kHeader + "digitised t.wav 32480\n", "the ticks of the program's start-up"},
  };
  for (const auto& c : cases) {
    Score score;
    std::string why;
    // The expected text is streamed, so a wrong acceptance shows which case it was.
    EXPECT_FALSE(parseScore(c.text, "t.score", score, why)) << c.says;
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
}

// The player's own rule gives 6375 (three timer ticks) for 534000 at 100 and 4250 (two) for
// 356000; 96 cannot reach 6375, 513000 comes nearest. The score's timer line chooses.
TEST(SongCompiler, TheTempoFollowsTheGamesTickRule) {
  // Three timer ticks of 2125 each is 6375. At division 100 that gives tempo 534000, and two ticks
  // give 356000.
  EXPECT_EQ(tempoForDivision(100, 3 * 2125), 534000u);
  EXPECT_EQ(tempoForDivision(100, 2 * 2125), 356000u);
  EXPECT_EQ(tempoForDivision(96, 3 * 2125), 513000u);
  // At division 96 the tempo 513000 divides to 6380, the nearest to 6375 that division reaches.
  EXPECT_EQ(midiTempoDivisor(513000, 96), 6380);
  // A score with no timer line gets the same tempo as "timer 3".
  for (const auto& [line, tempo] : {std::pair{"", 534000u}, {"timer 3\n", 534000u}, {"timer 2\n", 356000u}}) {
    const Score score = parsed(std::string("song t\ndivision 100\nbars 2\n") + line +
                               "part a\n  channel 1\nphrase p\n  r:1\nplay a p*2\n");
    EXPECT_EQ(compileSong(score, Arrangement::generalMidi).tempo, tempo) << line;
  }
}

// Notes, transposed and repeated, end before the song does; the song repeats every two bars.
TEST(SongCompiler, NotesEndBeforeTheEndOfTrackAndTheLoopIsWholeBars) {
  // The phrase is c4 and then a legato d4, each a half note of 200 ticks. Playing it once plain
  // and once up two semitones gives c4, d4, d4, e4 over the 800 ticks of two bars.
  const Score score = parsed(kHeader +
                             "phrase a\n"
                             "  c4:2 d4:2_\n"
                             "play lead a a+2\n");
  const CompiledSong song = compileSong(score, Arrangement::generalMidi);
  // The last tick is 799, one before the 800 that two bars take.
  EXPECT_EQ(song.endTick + 1, 800);
  ASSERT_EQ(song.tracks.size(), 2u);
  std::vector<std::pair<int64_t, std::vector<uint8_t>>> notes;
  // Masking with 0xE0 keeps status bytes 0x80 to 0x9F, which are note offs and note ons. 0x92 and
  // 0x82 are channel 3 counted from one.
  for (const SongEvent& e : song.tracks[1])
    if ((e.bytes[0] & 0xE0) == 0x80) notes.push_back({e.tick, e.bytes});
  const std::vector<std::pair<int64_t, std::vector<uint8_t>>> expected = {
      {0, {0x92, 60, 90}},   {100, {0x82, 60, 0}},   // gate 50
      {200, {0x92, 62, 90}}, {400, {0x82, 62, 0}},   // legato: its whole length; the off first
      {400, {0x92, 62, 90}}, {500, {0x82, 62, 0}},   //
      {600, {0x92, 64, 90}}, {799, {0x82, 64, 0}}};  // cut at the End of Track
  ASSERT_EQ(notes.size(), expected.size());
  // Only the legato, repeat and end-of-song events are compared.
  EXPECT_EQ(notes[2], expected[2]);
  EXPECT_EQ(notes[3], expected[3]);  // at tick 400 the note off comes before the note on
  EXPECT_EQ(notes[4], expected[4]);
  EXPECT_EQ(notes.back(), expected.back());

  // The setup song has a single track. It opens with a system-exclusive message and holds no note
  // on.
  const CompiledSong setup = compileSetupSong(score, Arrangement::professional);
  ASSERT_EQ(setup.tracks.size(), 1u);
  EXPECT_EQ(setup.tracks[0].front().bytes, (std::vector<uint8_t>{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
  EXPECT_TRUE(std::none_of(setup.tracks[0].begin(), setup.tracks[0].end(),
                           [](const SongEvent& e) { return (e.bytes[0] & 0xF0) == 0x90; }));
  // Built from the score, the setup flag and the professional arrangement.
  EXPECT_EQ(songFileName(score, true, Arrangement::professional), "tm_p.mid");
}

// One restart interval of samples, then whole bars of the song until the start-up is covered:
// the length rule the build checks holds for each, and fails one sample short.
TEST(Digitise, TheSampleCoversTheIntervalAndTheStartUpInWholeBars) {
  // One restart interval comes to 463198 samples with no start-up time.
  EXPECT_EQ(digitisedSamples(32480), 463198u);
  const struct {
    int startup;
    size_t length;
  } rows[] = {{0, 463198}, {1, 480353}, {1202, 480353}, {1203, 497509}, {2020, 497509}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.startup);
    const size_t length = digitisedLength(32480, row.startup, 27);
    EXPECT_EQ(length, row.length);
    EXPECT_TRUE(coversFirstPass(length, 32480, row.startup));
  }
  // One sample short of the interval with a 2020 start-up fails the check.
  EXPECT_FALSE(coversFirstPass(digitisedSamples(32480 + 2020) - 1, 32480, 2020));
  EXPECT_FALSE(coversFirstPass(463198, 32480, 2020)) << "one interval alone falls silent before the first restart";
}

}  // namespace
