// The pause: the "PAUSE" sign over the playfield until P is pressed again.
#pragma once
#include <functional>

// Shows the sign, plays "item3.wav" (sound `pauseSound`) on voices 4 and 5 and runs one more
// frame of the game, the program's `frame`; then waits, idling, calling `whileWaiting` (the
// music's keep-alive, or empty) on every pass, until P is pressed again. The sign is gone from
// the next frame on.
void pauseGame(int pauseSound, void (*frame)(), const std::function<void()>& whileWaiting);
