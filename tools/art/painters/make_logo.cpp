// make_logo: the logo's model "pelk.dot". The name in a 3 × 5 dot font with wide gaps, its
// letters laid on a shallow bowl so the word has depth as it turns, written as the title reads
// it: x to the left (the projection mirrors it), y the depth, +z up. The logo turns over the
// menu, so it keeps to few points set wide apart: the words show between its beads. Prints the
// point count and the radius, and fails when the model breaks the title's limits (at most 90
// points, every point within 97 of the origin).
//
//   make_logo <pelk.dot>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "formats/logo_points.h"
#include "tools/files/output_file.h"

namespace {

constexpr int kRows = 5, kColumns = 3;
constexpr const char* kLetters[4][kRows] = {
    {"##.", "#.#", "##.", "#..", "#.."},  // P
    {"###", "#..", "##.", "#..", "###"},  // E
    {"#..", "#..", "#..", "#..", "###"},  // L
    {"#.#", "#.#", "##.", "#.#", "#.#"},  // K
};
constexpr int kPitch = 12;       // between neighbouring dots
constexpr int kLetterStep = 4;   // columns from one letter's left edge to the next's
constexpr double kBowl = 260.0;  // the depth grows by x² / kBowl toward the ends

std::vector<LogoPoint> model() {
  std::vector<LogoPoint> points;
  const int lastColumn = 3 * kLetterStep + kColumns - 1;
  for (int letter = 0; letter < 4; ++letter)
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column) {
        if (kLetters[letter][row][column] != '#') continue;
        const int across = letter * kLetterStep + column;
        const int x = (lastColumn - 2 * across) * kPitch / 2;  // the first letter on the left
        const int z = (kRows / 2 - row) * kPitch;
        const int y = static_cast<int>(std::lround(x * x / kBowl)) - 12;
        points.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(z)});
      }
  return points;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_logo <pelk.dot>\n");
    return 2;
  }
  const std::vector<LogoPoint> points = model();
  double radius = 0;
  for (const LogoPoint& p : points)
    radius = std::max(radius, std::sqrt(static_cast<double>(p.x * p.x + p.y * p.y + p.z * p.z)));
  if (static_cast<int>(points.size()) > kLogoMaxPoints || radius >= kLogoMaxRadius) {
    std::fprintf(stderr, "make_logo: %zu points, radius %.1f: the title shows at most %d points within %d\n",
                 points.size(), radius, kLogoMaxPoints, kLogoMaxRadius);
    return 1;
  }
  std::string why;
  if (!writeFileAtomically(argv[1], encodeLogoPoints(points), why)) {
    std::fprintf(stderr, "make_logo: %s\n", why.c_str());
    return 1;
  }
  std::printf("make_logo: %zu points, radius %.1f\n", points.size(), radius);
  return 0;
}
