// The songs the build packs into tavrel.res, read with a walker of our own (not the game's
// parser, so a fault the two share would show): every song keeps the rules the player relies
// on, and the digitised song fills the time between its restarts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/archive.h"
#include "engine/sound_loaders.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Event {
  uint32_t tick;
  Bytes bytes;  // status first; meta events as FF type data...
};

struct Song {
  int format = -1;
  int division = 0;
  std::vector<std::vector<Event>> tracks;
  std::vector<uint32_t> ends;  // each track's End of Track tick
};

uint32_t big(const Bytes& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | b.at(at + static_cast<size_t>(i));
  return v;
}

// Fails the test (and returns false) at the first thing a strict reader would refuse.
bool walk(const Bytes& file, Song& song) {
  EXPECT_GE(file.size(), 14u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "MThd");
  EXPECT_EQ(big(file, 4, 4), 6u);
  song.format = static_cast<int>(big(file, 8, 2));
  const uint32_t count = big(file, 10, 2);
  song.division = static_cast<int>(big(file, 12, 2));
  size_t at = 14;
  for (uint32_t t = 0; t < count; ++t) {
    EXPECT_EQ(std::string(file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at) + 4), "MTrk");
    const size_t end = at + 8 + big(file, at + 4, 4);
    if (end > file.size()) {
      ADD_FAILURE() << "track " << t << " runs past the file";
      return false;
    }
    at += 8;
    std::vector<Event> events;
    uint32_t tick = 0;
    bool ended = false;
    while (at < end) {
      if (ended) {
        ADD_FAILURE() << "bytes after the End of Track of track " << t;
        return false;
      }
      uint32_t delta = 0;
      do delta = delta << 7 | (file.at(at) & 0x7Fu);
      while (file.at(at++) & 0x80);
      tick += delta;
      const uint8_t status = file.at(at);
      if (!(status & 0x80)) {
        ADD_FAILURE() << "running status in track " << t;  // ours always write the status
        return false;
      }
      Event e{tick, {status}};
      ++at;
      if (status == 0xFF || status == 0xF0) {
        if (status == 0xFF) e.bytes.push_back(file.at(at++));
        uint32_t length = 0;
        do length = length << 7 | (file.at(at) & 0x7Fu);
        while (file.at(at++) & 0x80);
        e.bytes.insert(e.bytes.end(), file.begin() + static_cast<long>(at),
                       file.begin() + static_cast<long>(at + length));
        at += length;
        if (status == 0xFF && e.bytes[1] == 0x2F) {
          ended = true;
          song.ends.push_back(tick);
          continue;
        }
      } else {
        const size_t data = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
        e.bytes.insert(e.bytes.end(), file.begin() + static_cast<long>(at),
                       file.begin() + static_cast<long>(at + data));
        at += data;
      }
      events.push_back(e);
    }
    EXPECT_TRUE(ended) << "track " << t << " has no End of Track";
    EXPECT_EQ(at, end);
    song.tracks.push_back(events);
    at = end;
  }
  return !::testing::Test::HasFailure();
}

Bytes entry(const char* name) {
  Bytes bytes;
  EXPECT_TRUE(readWholeArchiveEntry(name, bytes)) << name;
  return bytes;
}

constexpr double kPit = 1193182.0;
// Once the looping song plays a MIDI tick lasts as many of the kit's ticks as the program divides
// its frame period by: three in stage 2 and the title, two in stage 6.
constexpr int32_t kThreeTicks = 3 * 2125;
constexpr int32_t kTwoTicks = 2 * 2125;

// The rules of every song: what the game's player needs to play it, loop it and scale it.
void checkRules(const Song& song, const char* name, int32_t songDivisor) {
  SCOPED_TRACE(name);
  EXPECT_TRUE(song.format == 0 || song.format == 1);
  EXPECT_LE(song.tracks.size(), 16u);
  EXPECT_GT(song.division, 0);
  EXPECT_LT(song.division, 0x8000);
  ASSERT_FALSE(song.ends.empty());
  int tempos = 0;
  for (size_t t = 0; t < song.tracks.size(); ++t) {
    std::map<int, int> sounding;  // channel * 128 + key: notes on
    for (const Event& e : song.tracks[t]) {
      const uint8_t kind = e.bytes[0] & 0xF0;
      if (e.bytes[0] == 0xFF && e.bytes[1] == 0x51) {
        ++tempos;
        EXPECT_EQ(t, 0u) << "the tempo belongs to the first track";
        EXPECT_EQ(e.tick, 0u) << "the tempo is set at tick 0";
        ASSERT_EQ(e.bytes.size(), 5u);
        const uint32_t tempo = static_cast<uint32_t>(e.bytes[2] << 16 | e.bytes[3] << 8 | e.bytes[4]);
        EXPECT_EQ(static_cast<int32_t>(tempo / 1000 * 1194 / static_cast<uint32_t>(song.division)), songDivisor);
      }
      if (e.bytes[0] == 0xF0) {
        // Only General MIDI System On: a master volume would bypass the game's.
        EXPECT_EQ(e.bytes, (Bytes{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
      }
      const int key = (e.bytes[0] & 0x0F) * 128 + (e.bytes.size() > 1 ? e.bytes[1] : 0);
      if (kind == 0x90 && e.bytes[2] > 0) ++sounding[key];
      if (kind == 0x80 || (kind == 0x90 && e.bytes[2] == 0)) {
        EXPECT_GT(sounding[key], 0) << "a note ended that was not on, at tick " << e.tick;
        --sounding[key];
      }
    }
    for (const auto& [key, on] : sounding) EXPECT_EQ(on, 0) << "note " << key % 128 << " still sounds at the end";
    EXPECT_EQ(song.ends[t], song.ends[0]) << "every track ends together";
  }
  EXPECT_EQ(tempos, 1);
}

std::set<Bytes> setUpMessages(const Song& song) {
  std::set<Bytes> messages;
  for (const auto& track : song.tracks)
    for (const Event& e : track)
      if ((e.bytes[0] & 0xF0) == 0xC0 || (e.bytes[0] & 0xF0) == 0xB0) messages.insert(e.bytes);
  return messages;
}

class MusicData : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(openArchive(PELK_ARCHIVE)) << archiveFailure(); }
  void TearDown() override { closeArchive(); }
};

// The songs: stage 2's (about a minute), the title's (a little over 37 s) and stage 6's (67 s), each as the
// one-shot set-up song and the looping song, for General MIDI and the "OKSORI professional".
const struct SongPair {
  const char* once;
  const char* looping;
  double shortest, longest;  // seconds of one loop
  int32_t divisor;           // the timer divisor of a MIDI tick
} kSongPairs[] = {
    {"st2m.mid", "st2.mid", 45, 75, kThreeTicks},     {"st2m_p.mid", "st2_p.mid", 45, 75, kThreeTicks},
    {"titlem.mid", "title.mid", 35, 40, kThreeTicks}, {"titlem_p.mid", "title_p.mid", 35, 40, kThreeTicks},
    {"st6m.mid", "st6.mid", 60, 75, kTwoTicks},       {"st6m_p.mid", "st6_p.mid", 60, 75, kTwoTicks},
};

TEST_F(MusicData, EverySongKeepsTheRulesAndTheOneShotSongSetsTheLoopingOneUp) {
  for (const auto& [once, looping, shortest, longest, songDivisor] : kSongPairs) {
    Song setup, song;
    ASSERT_TRUE(walk(entry(once), setup)) << once;
    ASSERT_TRUE(walk(entry(looping), song)) << looping;
    checkRules(setup, once, songDivisor);
    checkRules(song, looping, songDivisor);

    // The looping song: whole bars of 4/4 in one loop of the player (which starts over on the
    // tick after the End of Track).
    const uint32_t loopTicks = song.ends[0] + 1;
    EXPECT_EQ(loopTicks % static_cast<uint32_t>(4 * song.division), 0u) << looping;
    const double seconds = loopTicks * songDivisor / kPit;
    EXPECT_GT(seconds, shortest) << looping;
    EXPECT_LT(seconds, longest) << looping;

    // The one-shot song: System On first, the looping song's programs and controllers at the
    // values it starts with, no notes, its end within a second (before the tempo, at 18.2 Hz).
    ASSERT_FALSE(setup.tracks.empty());
    ASSERT_FALSE(setup.tracks[0].empty());
    std::vector<Event> all;
    for (const auto& track : setup.tracks) all.insert(all.end(), track.begin(), track.end());
    const auto sysex = std::find_if(all.begin(), all.end(), [](const Event& e) { return e.bytes[0] == 0xF0; });
    ASSERT_NE(sysex, all.end()) << once;
    for (const Event& e : all) {
      EXPECT_NE(e.bytes[0] & 0xF0, 0x90) << once << " plays a note";
      if (e.bytes[0] < 0xF0) {
        EXPECT_GT(e.tick, sysex->tick) << "set up before the System On";
      }
    }
    std::set<Bytes> atStart;
    for (const auto& track : song.tracks)
      for (const Event& e : track)
        if (e.tick == 0 && ((e.bytes[0] & 0xF0) == 0xC0 || (e.bytes[0] & 0xF0) == 0xB0)) atStart.insert(e.bytes);
    EXPECT_EQ(setUpMessages(setup), atStart) << once;
    EXPECT_LT(65536 / kPit + setup.ends[0] * songDivisor / kPit, 1.0) << once;
    // Every channel's level is set through controller 7.
    std::set<int> channels, levelled;
    for (const auto& track : song.tracks)
      for (const Event& e : track) {
        if ((e.bytes[0] & 0xF0) == 0x90) channels.insert(e.bytes[0] & 0x0F);
        if ((e.bytes[0] & 0xF0) == 0xB0 && e.bytes[1] == 7) levelled.insert(e.bytes[0] & 0x0F);
      }
    EXPECT_EQ(channels, levelled) << looping;
  }
}

// The two arrangements play the same notes; only their instruments differ.
TEST_F(MusicData, TheProfessionalArrangementPlaysTheSameNotes) {
  for (const auto& [generalName, professionalName] :
       {std::pair{"st2.mid", "st2_p.mid"}, std::pair{"title.mid", "title_p.mid"}, std::pair{"st6.mid", "st6_p.mid"}}) {
    SCOPED_TRACE(generalName);
    Song general, professional;
    ASSERT_TRUE(walk(entry(generalName), general));
    ASSERT_TRUE(walk(entry(professionalName), professional));
    ASSERT_EQ(general.tracks.size(), professional.tracks.size());
    int programsDiffer = 0;
    for (size_t t = 0; t < general.tracks.size(); ++t) {
      ASSERT_EQ(general.tracks[t].size(), professional.tracks[t].size());
      for (size_t i = 0; i < general.tracks[t].size(); ++i) {
        const Event& a = general.tracks[t][i];
        const Event& b = professional.tracks[t][i];
        EXPECT_EQ(a.tick, b.tick);
        if ((a.bytes[0] & 0xF0) == 0xC0) {
          programsDiffer += a.bytes != b.bytes;
        } else {
          EXPECT_EQ(a.bytes, b.bytes);
        }
      }
    }
    EXPECT_GT(programsDiffer, 0);
  }
}

// A digitised song's bars are its looping song's, stretched by about 1 % so that its bars last
// exactly from one restart to the next (in ticks of the kit's timer, played at 3579364 / 447 Hz),
// each restart on the first downbeat. Its first pass also covers the program's start-up, with
// more of the song's bars: sortie2's at the slowest frame period (2020 ticks), and the title's
// slides, during which it does not look (600). sortie6 counts its first interval from the timer's
// start, but each restart can come a frame late and the next interval counts from there: its
// song covers 50 ticks past the interval, its 47 bars pressed by 0.2 %.
TEST_F(MusicData, TheDigitisedSongFillsTheTimeBetweenItsRestarts) {
  struct Free {
    void operator()(ModSample* s) const { freeSample(s); }
  };
  const struct {
    const char* sample;
    const char* song;
    int restartTicks, startupTicks;
    uint32_t interval, length;  // samples from one restart to the next, and in all
    double fewest, most;        // the interval's share of the song's own length
    int32_t songDivisor;
  } cases[] = {
      {"st2_8k.wav", "st2.mid", 32480, 2020, 463198, 497509, 1.0, 1.01, kThreeTicks},     // and two bars of 27
      {"title8k.wav", "title.mid", 21280, 600, 303475, 322442, 0.985, 1.0, kThreeTicks},  // and one bar of 16
      {"st6_8k.wav", "st6.mid", 37520, 50, 535073, 546458, 0.995, 1.0, kTwoTicks},        // and one bar of 47
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sample);
    const std::unique_ptr<ModSample, Free> sample(loadWaveSample(c.sample));
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->period, 447);
    EXPECT_EQ(sample->length, c.length);
    EXPECT_EQ(archiveEntrySize(openArchiveEntry(c.sample)), 44 + sample->length);

    int peak = 0;
    size_t atPeak = 0;
    for (uint32_t i = 0; i < sample->length; ++i) {
      peak = std::max(peak, std::abs(int{sample->data[i]}));
      atPeak += std::abs(int{sample->data[i]}) >= 127;
    }
    EXPECT_GE(peak, 120) << "normalised to its peak";
    EXPECT_LT(atPeak, 20u) << "clipped";

    Song song;
    ASSERT_TRUE(walk(entry(c.song), song));
    const double songSeconds = (song.ends[0] + 1) * c.songDivisor / kPit;
    const double intervalSeconds = c.interval * 447 / 3579364.0;
    EXPECT_NEAR(intervalSeconds, c.restartTicks * 2125 / kPit, 1e-3);
    EXPECT_GE(intervalSeconds / songSeconds, c.fewest);
    EXPECT_LT(intervalSeconds / songSeconds, c.most);
    // Within half a sample: the interval is a whole number of samples.
    EXPECT_GE(sample->length * 447 / 3579364.0,
              (c.restartTicks + c.startupTicks) * 2125 / kPit - 0.5 * 447 / 3579364.0);
  }
}

}  // namespace
