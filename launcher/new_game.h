// The files a new game starts from: the ship of each player as a new ship has it, and the game
// record with the credits, lives and bombs a game starts with.
#pragma once
#include <string>

// Writes "$$1.$$$" (and "$$2.$$$" for two players, else removes a stale one), then "$$i.$$$"
// last. False, with the reason in `why`, when a file could not be written.
bool writeNewGame(const std::string& directory, int players, std::string& why);
