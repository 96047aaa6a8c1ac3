#include "pc/sdl/sdl_screen.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "pc/file_messages.h"
#include "pc/fullscreen_file.h"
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

// A GPU the desktop could draw with. Without one any OpenGL is drawn by the CPU, and probing
// it only costs the start-up its libraries and threads.
bool haveGpu() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
}

// The window's own image, shared with the window system rather than drawn through a renderer.
SDL_Surface* windowImage(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_GetWindowSurface(window);
}

void blackOut(SDL_Surface* surface) { SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0)); }

}  // namespace

bool Screen::open(Size picture, double pixelAspect) {
  if (window_) return true;
  corrected_ = correctedSize(picture.width, picture.height, pixelAspect, hostOptions().aspect);
  const Size size = windowedSize();
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (hostOptions().fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Pelk", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
  if (!window_) {
    std::fprintf(stderr, "pelk: the window cannot be opened: %s\n", SDL_GetError());
    return false;
  }
  if (!useRenderer() && !windowImage(window_)) {
    // A desktop that cannot share the window's image (Wayland): a renderer after all.
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
      std::fprintf(stderr, "pelk: nothing can draw in the window: %s\n", SDL_GetError());
      close();
      return false;
    }
  }
  redraw();
  return true;
}

// True when a renderer draws: whoever names a driver other than the software one gets it, and
// so does a GPU. A GL drawn by the CPU after all (Mesa's llvmpipe under Xvfb, in a virtual
// machine) is dropped: one stretch into the window's image does the same with far less work
// and without a crowd of threads fighting the game for the processor.
bool Screen::useRenderer() {
  // No vsync: presenting must never wait for the host's monitor, or the game's timing would
  // follow it.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool named = driver && *driver;
  if (named && std::strcmp(driver, "software") == 0) return false;
  if (!named && !haveGpu()) return false;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (renderer_ && !named && drawsOnTheCpu(renderer_)) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  return renderer_ != nullptr;
}

void Screen::close() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  picture_ = {};
  haveFrame_ = false;
  corrected_ = textureSize_ = surfaceSize_ = mappedPicture_ = {};
  placed_ = {};
}

bool Screen::fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

Size Screen::windowedSize() const {
  const int asked = hostOptions().scale;
  const int scale = windowScale(asked, corrected_, usableDesktop(window_));
  static bool said = false;
  if (scale < asked && !said) {
    said = true;
    sayProblem("PELK_SCALE=" + std::to_string(asked) + " is larger than the desktop holds: the window takes scale " +
               std::to_string(scale));
  }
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

void Screen::show(const Picture& picture) {
  if (!window_ || picture.width <= 0 || picture.height <= 0 ||
      picture.rgb.size() < static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height)) {
    return;
  }
  const Size corrected = correctedSize(picture.width, picture.height, picture.pixelAspect, hostOptions().aspect);
  if (corrected != corrected_) {
    corrected_ = corrected;
    resizeWindow(false);
  }
  const size_t width = static_cast<size_t>(picture.width);
  int first = 0;
  int end = picture.height;
  const bool sameShape = haveFrame_ && picture.width == picture_.width && picture.height == picture_.height;
  if (sameShape) {
    // Only the rows that changed need stretching again (a pause, a menu, the HUD's own rows).
    const auto same = [&](int row) {
      const size_t at = static_cast<size_t>(row) * width;
      return std::memcmp(&picture.rgb[at], &picture_.rgb[at], width * sizeof(uint32_t)) == 0;
    };
    while (first < end && same(first)) ++first;
    while (end > first && same(end - 1)) --end;
    if (first == end) return;  // nothing to show that is not shown already
  }
  if (sameShape) {
    // The rows outside the changed ones are the same already.
    const auto from = picture.rgb.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(first) * width);
    std::copy(from, from + static_cast<ptrdiff_t>(static_cast<size_t>(end - first) * width),
              picture_.rgb.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(first) * width));
  } else {
    picture_.rgb.assign(picture.rgb.begin(), picture.rgb.end());  // the buffer stays, only the pixels are copied
  }
  picture_.width = picture.width;
  picture_.height = picture.height;
  picture_.pixelAspect = picture.pixelAspect;
  haveFrame_ = true;
  changedRows_ = {first, end};
  show();
}

void Screen::showBlack() {
  haveFrame_ = false;
  redraw();
}

void Screen::redraw() {
  changedRows_ = {0, picture_.height};
  show();
}

void Screen::draw() {
  if (renderer_) {
    drawWithRenderer();
  } else if (SDL_Surface* surface = windowImage(window_)) {
    changedRows_ = {0, picture_.height};
    drawOnSurface(surface);
  }
}

SDL_Rect Screen::drawOnSurface(SDL_Surface* surface) {
  const Size size{surface->w, surface->h};
  const Rect rect = haveFrame_ ? outputRect(corrected_, size) : Rect{};
  const SDL_Rect whole{0, 0, size.width, size.height};
  // The window's image keeps what was drawn: the bars need black only when they change, and
  // the picture's rows only when they do.
  bool all = false;
  if (size != surfaceSize_ || rect != placed_ || !haveFrame_) {
    blackOut(surface);
    surfaceSize_ = size;
    placed_ = rect;
    all = true;
  }
  if (!haveFrame_ || rect.width <= 0 || rect.height <= 0) return whole;
  const Size picture{picture_.width, picture_.height};
  if (picture != mappedPicture_ || static_cast<int>(columns_.size()) != rect.width ||
      static_cast<int>(rows_.size()) != rect.height) {
    columns_ = nearestMap(picture.width, rect.width);
    rows_ = nearestMap(picture.height, rect.height);
    mappedPicture_ = picture;
  }
  const SDL_PixelFormat& format = *surface->format;
  // The picture's own 0x00RRGGBB: stretched straight into place.
  const bool direct =
      format.BytesPerPixel == 4 && format.Rmask == 0xFF0000u && format.Gmask == 0xFF00u && format.Bmask == 0xFFu;
  const uint32_t alpha = direct ? format.Amask : 0;
  if (all) changedRows_ = {0, picture.height};
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return {};
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  uint8_t* topLeft =
      pixels + static_cast<ptrdiff_t>(rect.y) * surface->pitch + static_cast<ptrdiff_t>(rect.x) * format.BytesPerPixel;
  std::pair<int, int> written;
  if (direct) {
    written =
        stretchPicture(picture_.rgb, picture.width, changedRows_, columns_, rows_, topLeft, surface->pitch, alpha);
  } else {
    // Another layout (a 16-bit desktop): stretched aside, then converted into place.
    const int stagingPitch = rect.width * static_cast<int>(sizeof(uint32_t));
    staging_.resize(static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height));
    written = stretchPicture(picture_.rgb, picture.width, changedRows_, columns_, rows_,
                             reinterpret_cast<uint8_t*>(staging_.data()), stagingPitch, 0);
    if (written.second > written.first) {
      SDL_ConvertPixels(rect.width, written.second - written.first, kPixelFormat,
                        &staging_[static_cast<size_t>(written.first) * static_cast<size_t>(rect.width)], stagingPitch,
                        format.format, topLeft + static_cast<ptrdiff_t>(written.first) * surface->pitch,
                        surface->pitch);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (all) return whole;
  if (written.second <= written.first) return {};
  return {rect.x, rect.y + written.first, rect.width, written.second - written.first};
}

void Screen::drawWithRenderer() {
  if (haveFrame_) {
    const Size picture{picture_.width, picture_.height};
    if (!texture_ || picture != textureSize_) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STREAMING, picture.width, picture.height);
      textureSize_ = picture;
      if (!texture_) {
        std::fprintf(stderr, "pelk: no %dx%d picture in the window: %s\n", picture.width, picture.height,
                     SDL_GetError());
        haveFrame_ = false;
        textureSize_ = {};
      } else {
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
      }
    }
    if (texture_) {
      SDL_UpdateTexture(texture_, nullptr, picture_.rgb.data(), picture.width * static_cast<int>(sizeof(uint32_t)));
    }
  }
  // A GPU's back buffer holds nothing reliable after a present: cleared every time.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const Rect rect = outputRect(corrected_, {width, height});
  const SDL_Rect dst{rect.x, rect.y, rect.width, rect.height};
  if (haveFrame_ && texture_) SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
}

void Screen::show() {
  if (!window_) return;
  if (renderer_) {
    draw();
    SDL_RenderPresent(renderer_);
    return;
  }
  SDL_Surface* surface = windowImage(window_);
  if (!surface) return;
  const SDL_Rect changed = drawOnSurface(surface);
  if (changed.w > 0 && changed.h > 0) SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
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
  // The next program of the game opens its window the same way.
  saveFullscreenChoice(hostOptions(), fullscreen());
}

bool Screen::readBack(std::vector<uint32_t>& pixels, int& width, int& height) {
  if (renderer_) {
    // After a present the back buffer holds nothing reliable: draw the shown frame again and
    // read it before presenting, so the window keeps showing the same thing.
    draw();
    const bool sized = SDL_GetRendererOutputSize(renderer_, &width, &height) == 0 && width > 0 && height > 0;
    if (sized) pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const bool read = sized && SDL_RenderReadPixels(renderer_, nullptr, kPixelFormat, pixels.data(),
                                                    width * static_cast<int>(sizeof(uint32_t))) == 0;
    SDL_RenderPresent(renderer_);
    return read;
  }
  SDL_Surface* surface = windowImage(window_);
  if (!surface || surface->w <= 0 || surface->h <= 0) return false;
  draw();
  width = surface->w;
  height = surface->h;
  pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const int converted = SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                                          kPixelFormat, pixels.data(), width * static_cast<int>(sizeof(uint32_t)));
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(window_);
  return converted == 0;
}

bool Screen::writeScreenshot(const std::string& path) {
  if (!window_) return false;
  // A resize the window system has done but SDL has not yet heard of would be read back at
  // the old size; the queued events reach our own pump afterwards all the same.
  SDL_PumpEvents();
  std::vector<uint32_t> pixels;
  int width = 0;
  int height = 0;
  if (!readBack(pixels, width, height)) {
    std::fprintf(stderr, "pelk: the window cannot be read back: %s\n", SDL_GetError());
    return false;
  }
  for (uint32_t& pixel : pixels) pixel &= 0xFFFFFFu;
  return writePngRgb(path, width, height, pixels);
}

}  // namespace pc::sdl
