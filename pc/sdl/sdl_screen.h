// The window and what is drawn in it: the VGA's picture, scaled whole-pixel and, for the tall
// pixels of the 256-colour mode, stretched "sharp" (nearest to a whole multiple first, smooth
// only for the rest), in the middle of black bars when the window is larger.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pc/host.h"
#include "pc/sdl/window_geometry.h"

namespace pc::sdl {

class Screen {
 public:
  Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  ~Screen() { close(); }

  bool isOpen() const { return window_ != nullptr; }
  // Opens the window for a picture of this shape; false (with a message) when it cannot.
  bool open(Size picture, double pixelAspect);
  void close();

  // A new picture: uploaded, drawn and shown at once, never waiting for the monitor.
  void show(const Picture& picture);
  // Text mode: the window stays but shows black until the next picture.
  void showBlack();
  // Draws the last picture again (window exposed, resized, or before reading it back).
  void redraw();
  void toggleFullscreen();
  // Reads back what the window shows now and writes it as PNG.
  bool writeScreenshot(const std::string& path);

 private:
  bool fullscreen() const;
  Size windowedSize() const;
  // The windowed size for the current picture; `centre` puts it in the middle of its display,
  // else its middle stays where it was.
  void resizeWindow(bool centre);
  bool makePictureTexture(Size picture);
  // Draws into the back buffer without presenting it.
  void draw();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* picture_ = nullptr;    // the VGA's pixels, 1:1
  SDL_Texture* prescaled_ = nullptr;  // the whole-pixel pass of the sharp stretch
  Size pictureSize_;
  Size prescaledSize_;
  Size corrected_;
  Size maxTexture_;       // 0 x 0: the renderer sets no limit
  bool targets_ = false;  // the renderer can draw into textures
  bool haveFrame_ = false;
};

}  // namespace pc::sdl
