/*
 * Shows the stage-clear medal tally and counts it into the scores. tallyObjects holds six objects
 * per player, and kPlaces gives each one a spot relative to cameraX. Call prepareTally first: it
 * lists the objects and sets the digits to zero. countTallyMedals then takes one medal of each
 * kind per call, adds it to the player's score and redraws the digits through showTallyCounts.
 * removeTally takes all six objects off the object list again.
 */
#include "stage/tally.h"

#include <cstdio>

#include "engine/back_buffer.h"
#include "engine/hud.h"
#include "engine/object_list.h"
#include "engine/stage_flow.h"
#include "stage/stage_signs.h"

GameObject tallyObjects[12];

namespace {

// Positions relative to cameraX: small icon, big icon, small count's digits, big count's digits.
constexpr int32_t kPlaces[2][6][2] = {
    {{32, 50}, {32, 80}, {50, 50}, {70, 50}, {50, 80}, {70, 80}},
    {{224, 50}, {224, 80}, {186, 50}, {206, 50}, {186, 80}, {206, 80}},
};

// Player 1's object 3 is tallyObjects[9].
GameObject& object(int player, int i) { return tallyObjects[player * 6 + i]; }

void showDigit(GameObject& digit, char c) {
  // A non-digit character, such as the '-' of a negative count, shows as 0.
  const int d = c >= '0' && c <= '9' ? c - '0' : 0;
  // With no frame installed for that digit, the object keeps the frame it had.
  if (stageSigns.tallyDigits[d] != nullptr) digit.setFrame(stageSigns.tallyDigits[d]);
}

}  // namespace

void prepareTally(int player) {
  const AnimStep* icons[2] = {stageSigns.smallMedal, stageSigns.bigMedal};
  // A medal with no art is neither animated nor listed, so only its digits appear.
  for (int i = 0; i < 2; ++i)
    if (icons[i] != nullptr) {
      object(player, i).setAnimation(icons[i]);
      objectList.add(&object(player, i));
    }
  for (int i = 2; i < 6; ++i) {
    object(player, i).setAnimated(0);
    showDigit(object(player, i), '0');
    objectList.add(&object(player, i));
  }
  placeTally(player);
}

void placeTally(int player) {
  for (int i = 0; i < 6; ++i) object(player, i).setPosition(cameraX + kPlaces[player][i][0], kPlaces[player][i][1]);
}

void showTallyCounts(int player, int32_t small, int32_t big) {
  // Any int32 fits: "-2147483648" is eleven characters.
  char text[16];
  // "%02d" turns 7 into "07"; 123 gives "123", of which only "12" is shown.
  std::snprintf(text, sizeof text, "%02d", static_cast<int>(small));
  showDigit(object(player, 2), text[0]);
  showDigit(object(player, 3), text[1]);
  std::snprintf(text, sizeof text, "%02d", static_cast<int>(big));
  showDigit(object(player, 4), text[0]);
  showDigit(object(player, 5), text[1]);
}

void removeTally(int player) {
  for (int i = 0; i < 6; ++i) objectList.remove(&object(player, i));
}

void countTallyMedals(int player) {
  // medalCounts holds the player's big count at 2p and the small count at 2p + 1.
  int32_t& big = medalCounts[player * 2];
  int32_t& small = medalCounts[player * 2 + 1];
  // Player 0 scores into p1Score; any other value scores into p2Score.
  int32_t& score = player == 0 ? p1Score : p2Score;
  // With 3 small and 1 big, the first call adds 12000 and leaves 2 and 0; each later call adds
  // 2000.
  if (small > 0) {
    --small;
    score += 2000;
  }
  if (big > 0) {
    --big;
    score += 10000;
  }
  showTallyCounts(player, small, big);
}
