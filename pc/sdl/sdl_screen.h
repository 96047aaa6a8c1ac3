// The window and what is drawn in it: the VGA's picture, stretched nearest-neighbour to a whole
// multiple of its 4:3 size (the tall pixels of the 256-colour mode as rows of 4 and 5 at the
// default size), in the middle of black bars when the window is larger.
//
// Without a GPU the picture is stretched in one pass straight into the window's own image,
// which is all SDL's software renderer would do, in several passes. With a GPU a renderer does
// one nearest stretch of a texture of the picture's own size.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <utility>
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
  SDL_Window* window() const { return window_; }
  // Opens the window for a picture of this shape; false (with a message) when it cannot.
  bool open(Size picture, double pixelAspect);
  void close();

  // A new picture: drawn and shown at once, never waiting for the monitor.
  void show(const Picture& picture);
  // Text mode: the window stays but shows black until the next picture.
  void showBlack();
  // Draws the last picture again (window exposed or resized).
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
  bool useRenderer();
  // Draws the picture's changed rows and shows them.
  void show();
  // Draws all of it into the window's image or the renderer's back buffer, without showing it.
  void draw();
  // Draws the changed rows into the window's image (all of it when the bars have to be
  // cleared); returns the part of the window that changed.
  SDL_Rect drawOnSurface(SDL_Surface* surface);
  void drawWithRenderer();
  bool readBack(std::vector<uint32_t>& pixels, int& width, int& height);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;  // none: drawn into the window's own image
  SDL_Texture* texture_ = nullptr;    // with a renderer: the picture 1:1
  Picture picture_;                   // the last picture shown
  bool haveFrame_ = false;
  Size corrected_;
  Size textureSize_;
  // Drawing into the window's image: where the picture went last time (the bars around it are
  // black already and are only cleared again when it moves), and which picture pixel each
  // window column and row shows.
  Size surfaceSize_;
  Rect placed_;
  Size mappedPicture_;
  std::vector<int> columns_;
  std::vector<int> rows_;
  std::vector<uint32_t> staging_;    // the stretched picture, for a window of another layout
  std::pair<int, int> changedRows_;  // the picture's rows to draw again: first, end
};

}  // namespace pc::sdl
