// One program run twice from the same folder: headless, and in a window under a virtual X server
// with steady pacing (PELK_PACE=steady), each in a copy of its own. Steady pacing never skips the
// PC's time however busy the machine is, so the two runs compute the same frames at the same
// PC times, and the window shows at each screenshot what the headless picture holds.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/programs/png_read.h"
#include "tests/programs/run_program.h"

struct SteadyRuns {
  ProgramRun headless, window;
  std::filesystem::path headlessDir, windowDir;  // where each ran, its screenshots in it
  std::string headlessTrace, windowTrace;
};

// Runs `command` (the program and its arguments, run in its folder) with `settings` in copies of
// `dir` (dir/headless, dir/window), each tracing to trace.txt.
SteadyRuns runHeadlessAndSteadyWindow(const std::string& command, const std::map<std::string, std::string>& settings,
                                      const std::filesystem::path& dir);

// The trace's lines of what the PC showed: each frame and each screenshot, with its PC time and
// hash.
std::vector<std::string> shownLines(const std::string& trace);

// A window screenshot brought back to the picture's own `width` x `height` pixels: for each
// picture pixel the first window pixel that shows it (the window stretches nearest-neighbour).
RgbImage scaledBack(const RgbImage& window, int width, int height);

// Expects the window run to have shown what the headless run showed, frame by frame and
// screenshot by screenshot (the same hashes at the same PC times), and each screenshot in
// `shots` (file names) that caught the frame the window was showing to be the headless picture
// once scaled back. The window shows the frame presented at the last retrace, the headless
// screenshot the picture of its moment: between a page flip and the next retrace they differ.
// With `someShown`, at least one of `shots` must be such a one (a program that draws all the
// time may leave none).
void expectWindowShowsHeadless(const SteadyRuns& runs, const std::vector<std::string>& shots, bool someShown = true);
