// The music of stage 2 started as the stage program starts it, headless: what the MPU-401 was
// sent and when, the frames it paced, the recording it left, and the digitised song.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/programs/run_program.h"

namespace {

const std::string kDemo = shellWord(MUSIC_DEMO);

struct Message {
  double due;  // seconds
  std::string bytes;
};

// The trace's MIDI messages ("midi b0 07 64 due 1.234567") and frames ("frame 120"), in order.
struct Trace {
  std::vector<Message> midi;
  std::vector<double> frameTimes;
  std::string text;
};

Trace readTrace(const std::filesystem::path& path) {
  Trace t;
  t.text = readText(path);
  std::istringstream lines(t.text);
  const std::regex midi("([0-9.]+) midi ((?:[0-9a-f]{2} ?)+) due ([0-9.]+)");
  const std::regex frame("([0-9.]+) frame -?[0-9]+");
  std::smatch m;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, m, midi)) {
      std::string bytes = m[2];
      while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
      t.midi.push_back({std::stod(m[3]), bytes});
    } else if (std::regex_match(line, m, frame)) {
      t.frameTimes.push_back(std::stod(m[1]));
    }
  }
  return t;
}

bool isVolume(const Message& m) { return std::regex_match(m.bytes, std::regex("b[0-9a-f] 07 [0-9a-f]{2}")); }
bool isNoteOn(const Message& m) {
  return std::regex_match(m.bytes, std::regex("9[0-9a-f] [0-9a-f]{2} [0-9a-f]{2}")) && m.bytes.substr(6) != "00";
}

std::filesystem::path withArchive() {
  const auto dir = freshDirectory();
  std::filesystem::copy_file(PELK_ARCHIVE, dir / "tavrel.res");
  return dir;
}

// General MIDI: the one-shot song is played at master volume 0 and waited for; the stage song
// then loops at half the music volume, and a frame of 5 of its ticks lasts as long as 15 of the
// kit's. The recording of the run plays back as the same messages at the same times.
TEST(MusicDemo, TheGeneralMidiSongsPlayInTurnAndPaceTheFrames) {
  const auto dir = withArchive();
  const ProgramRun run = runProgram(
      kDemo + " 2 1 3", {{"PELK_HOST", "headless"}, {"PELK_TRACE", "trace.txt"}, {"PELK_MIDI_RECORD", "run.mid"}}, dir);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("frame period 5, MIDI playing"), std::string::npos) << run.output;
  const Trace trace = readTrace(dir / "trace.txt");
  ASSERT_FALSE(trace.midi.empty());

  // The one-shot song, from the volumes its start sends: System On, its controllers sent at
  // volume 0, no note, its end silencing every channel.
  size_t at = 0;
  int silentVolumes = 0;
  bool systemOn = false;
  for (; at < trace.midi.size() && trace.midi[at].bytes != "bf 78 00"; ++at) {
    EXPECT_FALSE(isNoteOn(trace.midi[at])) << trace.midi[at].bytes;
    systemOn |= trace.midi[at].bytes == "f0 7e 7f 09 01 f7";
    if (isVolume(trace.midi[at])) {
      EXPECT_EQ(trace.midi[at].bytes.substr(6), "00") << "at master volume 0";
      ++silentVolumes;
    }
  }
  EXPECT_TRUE(systemOn);
  EXPECT_EQ(silentVolumes, 16 + 7);
  // Then the stage song, heard: its volumes scaled to half, its notes.
  int heardVolumes = 0, notes = 0;
  for (; at < trace.midi.size(); ++at) {
    heardVolumes += isVolume(trace.midi[at]) && trace.midi[at].bytes.substr(6) != "00";
    notes += isNoteOn(trace.midi[at]);
  }
  EXPECT_GE(heardVolumes, 7);
  EXPECT_GT(notes, 20);
  EXPECT_NE(trace.text.find("timer divisor 6375"), std::string::npos);

  ASSERT_GT(trace.frameTimes.size(), 100u);
  const double kitFrame = 15 * 2125 / 1193182.0;
  // From the second frame on: the first takes in the song's first tick, before its tempo.
  for (size_t i = 2; i < trace.frameTimes.size(); ++i)
    ASSERT_NEAR(trace.frameTimes[i] - trace.frameTimes[i - 1], kitFrame, 5e-6) << "frame " << i;

  // The recording, played by our own player, sends the same messages at the same times, give or
  // take its millisecond ticks (which the game's timer makes 1194 / 1193182 s long).
  const auto replayDir = dir / "replay";
  std::filesystem::create_directories(replayDir);
  const ProgramRun replay =
      runProgram(kDemo + " play ../run.mid", {{"PELK_HOST", "headless"}, {"PELK_TRACE", "trace.txt"}}, replayDir);
  ASSERT_EQ(replay.status, 0) << replay.output;
  const Trace played = readTrace(replayDir / "trace.txt");
  // The replay's own start sends 16 volumes first; its end and its stop silence every channel.
  ASSERT_EQ(played.midi.size(), 16 + trace.midi.size() + 32);
  constexpr double kTick = 1194 / 1193182.0 / 1e-3;
  for (size_t i = 0; i < trace.midi.size(); ++i) {
    ASSERT_EQ(played.midi[16 + i].bytes, trace.midi[i].bytes) << i;
    ASSERT_NEAR((played.midi[16 + i].due - played.midi[16].due) / kTick, trace.midi[i].due - trace.midi[0].due, 2e-3)
        << i;
  }
}

// The digitised song: the whole sample on the four music voices, the kit's timer pacing 15-tick frames.
TEST(MusicDemo, TheDigitisedSongPlaysOnTheFourMusicVoices) {
  const auto dir = withArchive();
  const ProgramRun run = runProgram(kDemo + " 1 1 1", {{"PELK_HOST", "headless"}, {"PELK_TRACE", "trace.txt"}}, dir);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("frame period 15, MIDI not playing, digitised music id 25"), std::string::npos)
      << run.output;
  const Trace trace = readTrace(dir / "trace.txt");
  for (int voice = 0; voice < 4; ++voice)
    EXPECT_NE(trace.text.find("sound voice " + std::to_string(voice) + " period 447 length 497509"), std::string::npos);
  EXPECT_TRUE(trace.midi.empty());
  EXPECT_NE(trace.text.find("timer divisor 2125"), std::string::npos);
}

}  // namespace
