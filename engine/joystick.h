// The joystick read straight from the game port: buttons, and axes timed by counting polls.
#pragma once
#include <cstdint>

int32_t joystickButtonA();  // 10h while held
int32_t joystickButtonB();  // 20h while held
int32_t joystickAxisX();    // 1 … 1024
int32_t joystickAxisY();

// The stick's readings at rest, from pelk.cfg: the ships count a reading more than 50 away as
// a push.
extern int32_t joystickCentreX;
extern int32_t joystickCentreY;
