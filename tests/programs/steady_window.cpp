#include "tests/programs/steady_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/programs/virtual_display.h"

namespace fs = std::filesystem;

namespace {

// A copy of the folder's files (a link stays a link: the archive is one) in `to`.
void copyFolder(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from)) {
    if (entry.is_directory() && !entry.is_symlink()) continue;
    fs::copy(entry.path(), to / entry.path().filename(), fs::copy_options::copy_symlinks);
  }
}

}  // namespace

SteadyRuns runHeadlessAndSteadyWindow(const std::string& command, const std::map<std::string, std::string>& settings,
                                      const fs::path& dir) {
  SteadyRuns runs;
  runs.headlessDir = dir / "headless";
  runs.windowDir = dir / "window";
  copyFolder(dir, runs.headlessDir);
  copyFolder(dir, runs.windowDir);
  auto headless = settings;
  headless["PELK_HOST"] = "headless";
  headless["PELK_TRACE"] = "trace.txt";
  runs.headless = runProgram(command, headless, runs.headlessDir);
  runs.headlessTrace = readText(runs.headlessDir / "trace.txt");
  auto window = settings;
  window["PELK_HOST"] = "sdl";
  window["PELK_PACE"] = "steady";
  window["PELK_TRACE"] = "trace.txt";
  runs.window = runInWindow(command, window, runs.windowDir);
  runs.windowTrace = readText(runs.windowDir / "trace.txt");
  return runs;
}

std::vector<std::string> shownLines(const std::string& trace) {
  std::vector<std::string> lines;
  std::istringstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    const size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    const std::string what = line.substr(space + 1);
    if (what.starts_with("frame ") || what.starts_with("screenshot ")) lines.push_back(line);
  }
  return lines;
}

RgbImage scaledBack(const RgbImage& window, int width, int height) {
  RgbImage picture;
  if (window.width < width || window.height < height) return picture;
  picture.width = width;
  picture.height = height;
  picture.rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    // The first window row that shows picture row y: the window row r shows r * height / rows.
    const int row = (y * window.height + height - 1) / height;
    for (int x = 0; x < width; ++x) {
      const int column = (x * window.width + width - 1) / width;
      picture.rgb[static_cast<size_t>(y * width + x)] = window.rgb[static_cast<size_t>(row * window.width + column)];
    }
  }
  return picture;
}

namespace {

// The screenshots (file names) whose picture is the one the window shows: the window shows
// the last frame presented at a retrace, while a screenshot holds the picture at its moment,
// which differs between a page flip and the next retrace.
std::vector<std::string> shotsOfShownFrames(const std::vector<std::string>& shown) {
  std::vector<std::string> names;
  std::string lastFrame;
  for (const std::string& line : shown) {
    std::istringstream words(line);
    std::string time, what, name, hash;
    words >> time >> what >> name >> hash;
    if (what == "frame") lastFrame = hash;
    if (what == "screenshot" && hash == lastFrame) names.push_back(std::filesystem::path(name).filename().string());
  }
  return names;
}

}  // namespace

void expectWindowShowsHeadless(const SteadyRuns& runs, const std::vector<std::string>& shots, bool someShown) {
  EXPECT_EQ(runs.window.status, runs.headless.status) << runs.window.output << runs.headless.output;
  const std::vector<std::string> headless = shownLines(runs.headlessTrace), window = shownLines(runs.windowTrace);
  ASSERT_FALSE(headless.empty()) << runs.headless.output;
  // The first line that differs says where the two runs parted.
  size_t same = 0;
  while (same < headless.size() && same < window.size() && headless[same] == window[same]) ++same;
  EXPECT_EQ(same, headless.size()) << "the window run parted from the headless one at\n  headless: "
                                   << (same < headless.size() ? headless[same] : "(the end)")
                                   << "\n  window:   " << (same < window.size() ? window[same] : "(the end)");
  EXPECT_EQ(window.size(), headless.size());
  // Each screenshot of a frame the window was showing: its pixels, scaled back, are the picture.
  const std::vector<std::string> comparable = shotsOfShownFrames(headless);
  int compared = 0;
  for (const std::string& shot : shots) {
    RgbImage expected, shown;
    ASSERT_TRUE(readPng((runs.headlessDir / shot).string(), expected)) << shot << runs.headless.output;
    ASSERT_TRUE(readPng((runs.windowDir / shot).string(), shown)) << shot << runs.window.output;
    EXPECT_GE(shown.width, expected.width) << shot << ": the screenshot must come from the window";
    if (std::find(comparable.begin(), comparable.end(), shot) == comparable.end()) continue;
    ++compared;
    const RgbImage back = scaledBack(shown, expected.width, expected.height);
    int differing = 0;
    for (size_t i = 0; i < back.rgb.size() && i < expected.rgb.size(); ++i) differing += back.rgb[i] != expected.rgb[i];
    EXPECT_EQ(back.rgb.size(), expected.rgb.size()) << shot;
    EXPECT_EQ(differing, 0) << shot << ": the window's pixels scaled back are not the headless picture";
  }
  if (someShown) {
    EXPECT_GT(compared, 0) << "no screenshot caught a frame as the window shows it";
  }
}
