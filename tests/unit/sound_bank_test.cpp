// The sound bank over a small archive: ids by load order, empty ids, the voices of `play`, and
// the digitised music kept off the effect voices.
#include "engine/sound_bank.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/archive.h"
#include "pc/machine.h"
#include "pc/trace.h"
#include "tests/test_root.h"
#include "tools/archive/archive_builder.h"
#include "tools/files/wav_file.h"

namespace {

class SoundBankTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::resetForTest();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = testRoot() / (std::string("bank.") + info->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::vector<ArchiveInput> inputs;
    for (const char* name : {"a.wav", "c.wav", "music.wav"})
      inputs.push_back({name, encodeWav(std::vector<uint8_t>(name[0] == 'm' ? 800 : 8, 0x90), 8000), name});
    inputs.push_back({"bad.wav", encodeWav({1, 2, 3}, 0), "bad"});
    std::vector<uint8_t> archive;
    std::string why;
    ASSERT_TRUE(buildArchive(inputs, archive, why)) << why;
    const std::string path = (folder_ / "tavrel.res").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
    ASSERT_TRUE(openArchive(path.c_str())) << archiveFailure();
    pc::openTrace((folder_ / "trace.txt").string());
    ASSERT_EQ(modStart(nullptr, 8, 8000, 0x220, 7, 1, 0), 0);
  }
  void TearDown() override {
    modStop();
    pc::closeTrace();
    closeArchive();
  }

  // The voices that samples were started on, in order, from the trace.
  std::vector<int> voicesPlayed() {
    pc::closeTrace();
    std::ifstream in(folder_ / "trace.txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    std::vector<int> voices;
    const std::regex line("sound voice (\\d) ");
    for (auto it = std::sregex_iterator(all.begin(), all.end(), line); it != std::sregex_iterator(); ++it)
      voices.push_back(std::stoi((*it)[1]));
    return voices;
  }

  std::filesystem::path folder_;
};

TEST_F(SoundBankTest, IdsFollowTheLoadOrderAndAnEmptyIdPlaysNothing) {
  SoundBank bank;
  EXPECT_EQ(bank.load("a.wav"), 0);
  EXPECT_EQ(bank.load("missing.wav"), 1);
  EXPECT_EQ(bank.load("c.wav"), 2);
  EXPECT_EQ(bank.load("bad.wav"), 3);
  EXPECT_EQ(bank.count, 4);
  EXPECT_NE(bank.samples[0], nullptr);
  EXPECT_EQ(bank.samples[1], nullptr);
  EXPECT_NE(bank.samples[2], nullptr);
  EXPECT_EQ(bank.samples[3], nullptr);
  bank.playOn(2, 5);
  bank.playOn(1, 5);  // silent, and voice 5 keeps what it plays
  bank.playOn(3, 6);
  for (int id : {-1, 50, 1000}) bank.playOn(id, 4);
  EXPECT_EQ(voicesPlayed(), std::vector<int>{5});
}

TEST_F(SoundBankTest, PlayTakesVoicesOneTwoThreeInTurn) {
  SoundBank bank;
  bank.load("a.wav");
  bank.load("missing.wav");
  for (int i = 0; i < 4; ++i) bank.play(0);
  bank.play(1);  // an empty id does not move the turn
  bank.play(0);
  EXPECT_EQ(voicesPlayed(), (std::vector<int>{1, 2, 3, 1, 2}));
}

TEST_F(SoundBankTest, AFullBankStoresNothingMore) {
  SoundBank bank;
  for (int i = 0; i < SoundBank::kSamples; ++i) ASSERT_EQ(bank.load("a.wav"), i);
  EXPECT_EQ(bank.load("c.wav"), -1);
  EXPECT_EQ(bank.loadMusic("music.wav"), -1);
  EXPECT_EQ(bank.count, SoundBank::kSamples);
  EXPECT_EQ(bank.musicId, -1);
}

// The three device set-ups of a stage program: effects and music, music alone (its id is then 0,
// the id the effects would have had first), and effects alone.
TEST_F(SoundBankTest, TheMusicIdIsTheOneReturnedAndNeverPlaysOnAnEffectVoice) {
  const struct {
    bool effects;
    bool music;
    int32_t musicId;
  } setups[] = {{true, true, 25}, {false, true, 0}, {true, false, -1}};
  for (const auto& s : setups) {
    SoundBank bank;
    if (s.effects)
      for (int i = 0; i < 25; ++i) bank.load(i == 0 ? "a.wav" : "c.wav");
    const int32_t music = s.music ? bank.loadMusic("music.wav") : -1;
    EXPECT_EQ(music, s.musicId);
    EXPECT_EQ(bank.musicId, s.musicId);
    for (int voice = 0; voice < 8; ++voice) bank.playOn(0, voice);  // effect 0, or the music
  }
  const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7};
  const std::vector<int> musicVoices = {0, 1, 2, 3};
  std::vector<int> expected = all;                                          // effects and music
  expected.insert(expected.end(), musicVoices.begin(), musicVoices.end());  // music alone
  expected.insert(expected.end(), all.begin(), all.end());                  // effects alone
  EXPECT_EQ(voicesPlayed(), expected);
}

}  // namespace
