// The SDL key table, checked without a display.
#include <gtest/gtest.h>

#include "pc/sdl/keymap.h"

// The arrows share their codes with the keypad digits but are marked extended. The same holds for
// right Ctrl against left Ctrl, and keypad Enter against Return.
TEST(SdlKeymap, PcKeysGetTheirSetOneCodes) {
  const struct {
    SDL_Scancode key;
    int code;
    bool extended;
  } cases[] = {{SDL_SCANCODE_UP, 0x48, true},      {SDL_SCANCODE_DOWN, 0x50, true},
               {SDL_SCANCODE_LEFT, 0x4B, true},    {SDL_SCANCODE_RIGHT, 0x4D, true},
               {SDL_SCANCODE_KP_8, 0x48, false},   {SDL_SCANCODE_RCTRL, 0x1D, true},
               {SDL_SCANCODE_LCTRL, 0x1D, false},  {SDL_SCANCODE_KP_ENTER, 0x1C, true},
               {SDL_SCANCODE_RETURN, 0x1C, false}, {SDL_SCANCODE_NONUSBACKSLASH, 0x56, false},
               {SDL_SCANCODE_F11, 0x57, false},    {SDL_SCANCODE_F12, 0x58, false},
               {SDL_SCANCODE_P, 0x19, false},      {SDL_SCANCODE_ESCAPE, 0x01, false}};
  for (const auto& c : cases) {
    // An empty result would mean the key sends nothing. Each of these keys must have a code.
    const auto code = pc::setOneCode(c.key);
    ASSERT_TRUE(code.has_value()) << c.key;
    EXPECT_EQ(code->code, c.code) << c.key;
    EXPECT_EQ(code->extended, c.extended) << c.key;
  }
}

TEST(SdlKeymap, PauseAndKeysThePcLackedSendNothing) {
  for (SDL_Scancode key : {SDL_SCANCODE_PAUSE, SDL_SCANCODE_F13, SDL_SCANCODE_AUDIOPLAY, SDL_SCANCODE_UNKNOWN})
    EXPECT_FALSE(pc::setOneCode(key).has_value()) << key;
}
