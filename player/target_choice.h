// How the aimed and homing weapons share out the targets: each kind keeps its own cursor into
// the target table and takes the next occupied slot from it, so successive shots spread over
// different targets.
#pragma once
#include <cstdint>

// Every kind's cursor starts at 0 with the program.
extern int32_t aimedShotCursor;
extern int32_t homingMissileCursor;
extern int32_t homingLaserCursor;

// The next occupied table slot from the cursor up to 49, else from 0 up to the cursor − 1;
// −1 when the table is empty. A slot found becomes the cursor; then the cursor moves on one,
// from 49 back to 0, whether or not a target was found.
int32_t pickTarget(int32_t& cursor);
