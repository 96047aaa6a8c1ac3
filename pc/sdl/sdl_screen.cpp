#include "pc/sdl/sdl_screen.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "pc/options.h"
#include "pc/png.h"

namespace pc::sdl {
namespace {

// 0x00RRGGBB in a 32-bit word: the VGA picture's own layout, so uploads are plain copies.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_RGB888;

Size usableDesktop(SDL_Window* window) {
  const int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
  SDL_Rect bounds;
  if (SDL_GetDisplayUsableBounds(display, &bounds) == 0) return {bounds.w, bounds.h};
  if (SDL_GetDisplayBounds(display, &bounds) == 0) return {bounds.w, bounds.h};
  return {};  // unknown: the picture at scale 1
}

// True when the "accelerated" renderer is a GL done by the CPU after all (Mesa's llvmpipe
// under Xvfb, in a virtual machine, or without a GPU driver).
bool drawsOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  const auto* name = reinterpret_cast<const char*>(getString(GL_RENDERER));
  if (!name) return false;
  const std::string_view rendererName(name);
  for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (rendererName.find(cpu) != std::string_view::npos) return true;
  }
  return false;
}

SDL_Renderer* makeRenderer(SDL_Window* window) {
  // No vsync: the stand-in PC presents at its own retrace, and presenting must never wait for
  // the host's monitor or the game's timing would follow it.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  constexpr Uint32 kSoftware = SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
  if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)) {
    // Whoever names a driver gets it. Otherwise a GL drawn by the CPU is dropped: SDL's own
    // software renderer, straight into the window's shared image, does the same with far less
    // work and without a crowd of threads fighting the game for the processor.
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) || !drawsOnTheCpu(r)) return r;
    SDL_DestroyRenderer(r);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Renderer* software = SDL_CreateRenderer(window, -1, kSoftware)) return software;
    // A desktop that cannot take the shared image (Wayland): back to what worked.
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  }
  if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, kSoftware)) return r;
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool Screen::open(Size picture, double pixelAspect) {
  if (window_) return true;
  pictureSize_ = picture;
  corrected_ = correctedSize(picture.width, picture.height, pixelAspect, hostOptions().aspect);
  const Size size = windowedSize();
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (hostOptions().fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Pelk", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
  if (!window_) {
    std::fprintf(stderr, "pelk: the window cannot be opened: %s\n", SDL_GetError());
    return false;
  }
  renderer_ = makeRenderer(window_);
  if (!renderer_) {
    std::fprintf(stderr, "pelk: nothing can draw in the window: %s\n", SDL_GetError());
    close();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    maxTexture_ = {info.max_texture_width, info.max_texture_height};
    targets_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  }
  redraw();
  return true;
}

void Screen::close() {
  if (prescaled_) SDL_DestroyTexture(prescaled_);
  if (picture_) SDL_DestroyTexture(picture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  prescaled_ = nullptr;
  picture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  pictureSize_ = prescaledSize_ = corrected_ = maxTexture_ = {};
  targets_ = false;
  haveFrame_ = false;
}

bool Screen::fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

Size Screen::windowedSize() const {
  const int scale = windowScale(hostOptions().scale, corrected_, usableDesktop(window_));
  return {corrected_.width * scale, corrected_.height * scale};
}

void Screen::resizeWindow(bool centre) {
  if (!window_ || fullscreen()) return;
  const Size size = windowedSize();
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  if (centre) {
    SDL_SetWindowSize(window_, size.width, size.height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    return;
  }
  int x = 0;
  int y = 0;
  int oldWidth = 0;
  int oldHeight = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &oldWidth, &oldHeight);
  if (oldWidth == size.width && oldHeight == size.height) return;
  // Keep the middle of the window where it was, but never push it off the desktop.
  x += (oldWidth - size.width) / 2;
  y += (oldHeight - size.height) / 2;
  SDL_Rect bounds;
  if (SDL_GetDisplayUsableBounds(display, &bounds) == 0) {
    x = std::max(bounds.x, std::min(x, bounds.x + bounds.w - size.width));
    y = std::max(bounds.y, std::min(y, bounds.y + bounds.h - size.height));
  }
  SDL_SetWindowSize(window_, size.width, size.height);
  SDL_SetWindowPosition(window_, x, y);
}

bool Screen::makePictureTexture(Size picture) {
  if (picture_) SDL_DestroyTexture(picture_);
  picture_ = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STREAMING, picture.width, picture.height);
  if (!picture_) {
    std::fprintf(stderr, "pelk: no %dx%d picture in the window: %s\n", picture.width, picture.height, SDL_GetError());
    pictureSize_ = {};
    haveFrame_ = false;
    return false;
  }
  SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
  pictureSize_ = picture;
  return true;
}

void Screen::show(const Picture& picture) {
  if (!renderer_ || picture.width <= 0 || picture.height <= 0 ||
      picture.rgb.size() < static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height)) {
    return;
  }
  const Size size{picture.width, picture.height};
  if (!picture_ || size != pictureSize_) {
    if (!makePictureTexture(size)) return;
  }
  const Size corrected = correctedSize(picture.width, picture.height, picture.pixelAspect, hostOptions().aspect);
  if (corrected != corrected_) {
    corrected_ = corrected;
    resizeWindow(false);
  }
  SDL_UpdateTexture(picture_, nullptr, picture.rgb.data(), picture.width * static_cast<int>(sizeof(uint32_t)));
  haveFrame_ = true;
  redraw();
}

void Screen::showBlack() {
  haveFrame_ = false;
  redraw();
}

void Screen::draw() {
  SDL_SetRenderTarget(renderer_, nullptr);
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const Rect rect = outputRect(corrected_, {width, height});
  const SDL_Rect dst{rect.x, rect.y, rect.width, rect.height};
  SDL_Texture* source = picture_;
  if (haveFrame_ && targets_ && !wholeMultiple(pictureSize_, {rect.width, rect.height})) {
    // Sharp stretch: whole pixels by nearest into the prescaled texture, then the small
    // remainder smoothly, so rows neither blur nor come out unevenly tall.
    const Size factors = prescaleFactors(pictureSize_, {rect.width, rect.height}, maxTexture_);
    const Size need{pictureSize_.width * factors.width, pictureSize_.height * factors.height};
    if (!prescaled_ || need != prescaledSize_) {
      if (prescaled_) SDL_DestroyTexture(prescaled_);
      prescaled_ = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_TARGET, need.width, need.height);
      prescaledSize_ = need;
      if (prescaled_) SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
    }
    if (prescaled_ && SDL_SetRenderTarget(renderer_, prescaled_) == 0) {
      SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      source = prescaled_;
    }
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (haveFrame_ && source) SDL_RenderCopy(renderer_, source, nullptr, &dst);
}

void Screen::redraw() {
  if (!renderer_) return;
  draw();
  SDL_RenderPresent(renderer_);
}

void Screen::toggleFullscreen() {
  if (!window_) return;
  if (fullscreen()) {
    SDL_SetWindowFullscreen(window_, 0);
    // The picture may have changed shape while the window filled the desktop; where the
    // window was before means little by now, so it comes back in the middle.
    resizeWindow(true);
  } else {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  redraw();
}

bool Screen::writeScreenshot(const std::string& path) {
  if (!renderer_) return false;
  // A resize the window system has done but SDL has not yet heard of would be read back at
  // the old size; the queued events reach our own pump afterwards all the same.
  SDL_PumpEvents();
  // After a present the back buffer holds nothing reliable: draw the shown frame again, read
  // it before presenting, then present it so the window keeps showing the same thing.
  draw();
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return false;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  const int read =
      SDL_RenderReadPixels(renderer_, nullptr, kPixelFormat, pixels.data(), width * static_cast<int>(sizeof(uint32_t)));
  SDL_RenderPresent(renderer_);
  if (read != 0) {
    std::fprintf(stderr, "pelk: the window cannot be read back: %s\n", SDL_GetError());
    return false;
  }
  for (uint32_t& pixel : pixels) pixel &= 0xFFFFFFu;
  return writePngRgb(path, width, height, pixels);
}

}  // namespace pc::sdl
