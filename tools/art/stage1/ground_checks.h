// Rules stage 1's map keeps, checked by its painter and again by the data tests on the built
// archive.
#pragma once
#include <cstdint>
#include <vector>

namespace stage1 {

// The rows of a screen the scroller shows whole.
constexpr int kScreenRows = 13;

// Looks for two screens at different places in the stretch shown from the start through
// `rowsScrolled` rows that hold the same tiles. Returns the number of screens that repeat an
// earlier one (0 when the ground never repeats).
int repeatedScreens(const std::vector<int32_t>& cells, int width, int height, int rowsScrolled);

// How much the picture changes across a join between two tile rows: the mean of the differences
// in grey between the bottom line of the row above and the top line of the row below.
double joinDifference(const std::vector<int32_t>& cells, int width, const std::vector<uint8_t>& tiles,
                      const std::vector<uint8_t>& greys, int rowAbove, int rowBelow);

// Whether the loop's join, row h − 1 above row 1, changes the picture no more than the
// `allowance` share of the ordinary joins between neighbouring rows do (0.95: it may not be in
// the roughest twentieth).
bool loopJoinIsOrdinary(const std::vector<int32_t>& cells, int width, int height, const std::vector<uint8_t>& tiles,
                        const std::vector<uint8_t>& greys, double allowance);

}  // namespace stage1
