// The joystick read straight from the game port: buttons, and axes timed by counting polls.
#pragma once
#include <cstdint>

int32_t joystickButtonA();  // 10h while held
int32_t joystickButtonB();  // 20h while held
int32_t joystickAxisX();    // 1 … 1024
int32_t joystickAxisY();
