// The base of every thing drawn on the playfield: position, animation by step tables, blinking,
// visibility, shadow, the geometry of the current frame and its three hit rectangles.
//
// The object list animates, updates and draws every listed object; an object takes itself out
// of the list (and the target table) and deletes itself, usually in its own update or hit.
#pragma once
#include <cstdint>

#include "formats/frame.h"

// Whether new objects cast a shadow.
extern int32_t shadowDefault;

// The hit value of every rectangle of an invisible object: the single point 100 pixels left of
// and above its position, which still collides.
constexpr int32_t kInvisibleHit = -100;

struct GameObject {
  GameObject();
  // Deleting an object releases its memory and nothing else. In debug builds it stops the
  // program when a list slot or a table slot still refers to the object.
  virtual ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // Once a frame, right after animate. The base does nothing.
  virtual void update();

  // On: blinking starts in a random half.
  void setBlinking(int32_t on);
  // On takes the box and the hit rectangles from the current frame again (a frame must be set);
  // off moves every hit rectangle to the invisible point and keeps the box.
  void setVisible(int32_t on);
  void setShadow(int32_t on) { shadow = on; }
  void setFrame(const Frame* f);
  void setShadowOffset(int32_t dx, int32_t dy);
  void setPosition(int32_t newX, int32_t newY) {
    x = newX;
    y = newY;
  }
  void moveBy(int32_t dx, int32_t dy) {
    x += dx;
    y += dy;
  }
  // Step 0 of the table, its frame taken; the object does not move.
  void setAnimation(const AnimStep* table);
  void setAnimated(int32_t on) { animated = on; }
  // That step, its frame taken; the object does not move.
  void setAnimStep(int32_t index);
  // On to the current step's next: moved by the new step's dx, dy, its frame taken.
  void nextAnimStep();
  // One frame of animation.
  void animate();
  void draw();
  void drawAt(int32_t newX, int32_t newY);
  // The blink step of objects whose shadow flag is set, taken by the object list's blink pass.
  void stepBlink();
  // The shadow pass's step for one object: a visible object whose shadow flag is set steps its
  // blink (when blinking) and, unless now hidden, darkens the ground under its shadow spans at
  // the shadow offset from the half-scale image origin. Nothing for any other object.
  void drawShadow();
  // Whether any hit rectangle of this object touches any of the other's; edges included.
  bool collidesWith(const GameObject& other) const;

  // The shadow flag, which also decides where the blink phase steps and whether the shadow box
  // is marked dirty. Everything reads it here.
  bool castsShadow() const { return shadow != 0; }

  int32_t animated = 1;
  const AnimStep* animation = nullptr;
  const ShadowSpanList* shadowSpans = nullptr;
  const CompiledSprite* sprite = nullptr;
  int32_t blinking = 0;
  int32_t blinkPhase = 0;  // 1: the hidden half of the blink
  int32_t visible = 1;
  int32_t x = 0;
  int32_t y = 0;
  int32_t shadowOffsetX = 30;
  int32_t shadowOffsetY = 30;
  int32_t shadow;
  int32_t step = 0;
  int32_t stepTicks = 0;  // frames spent in the current step after its first
  const Frame* frame = nullptr;
  int32_t box[4] = {};  // left, top, right, bottom, relative to x, y
  int32_t hitLeft[3] = {};
  int32_t hitTop[3] = {};
  int32_t hitRight[3] = {};
  int32_t hitBottom[3] = {};
  int32_t drawOffsetX = 0;
  int32_t drawOffsetY = 0;
  int32_t shadowBox[4] = {};  // half the box, moved by the shadow offset
  int32_t shadowDrawOffsetX = 0;
  int32_t shadowDrawOffsetY = 0;
  // The object's place in the order of creation, counted from 0 since the program started. A
  // freed object's memory is handed out again at once, so this, not the address, tells a new
  // object from an old one.
  const uint64_t serial;

  // The serial the next object will get.
  static uint64_t nextSerial();

 private:
  void takeGeometry();
  void computeShadowBox();
  void toggleBlinkPhase() { blinkPhase = blinkPhase == 0 ? 1 : 0; }
};
