#include "player/ship_art.h"

ShipArt shipArt;
