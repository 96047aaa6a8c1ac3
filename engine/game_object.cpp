/*
 * Implements GameObject. Construction numbers each object from a running counter and takes the
 * shadow default; setFrame copies a frame's offsets, box, hit rectangles and sprite into the
 * object and derives the shadow geometry; animate walks the step table. draw, stepBlink and
 * drawShadow share the blink phase: for an object with the shadow flag the phase is toggled by the
 * list's second pass, for any other object by draw.
 */
#include "engine/game_object.h"

#include <cassert>

#include "engine/back_buffer.h"
#include "engine/object_guard.h"
#include "pc/dos.h"

int32_t shadowDefault = 1;

namespace {
uint64_t objectsMade = 0;
}  // namespace

// shadowDefault is read at construction, so changing it affects only objects made afterwards.
GameObject::GameObject() : shadow(shadowDefault), serial(objectsMade++) {}

uint64_t GameObject::nextSerial() { return objectsMade; }

GameObject::~GameObject() {
  // With kObjectGuard false the guard call is dropped entirely.
  if constexpr (kObjectGuard) guardObjectDeletion(this);
}

void GameObject::update() {}

void GameObject::setBlinking(int32_t on) {
  blinking = on;
  // dosRand() % 2 picks the hidden (1) or shown (0) half at random; off always shows.
  blinkPhase = on ? dosRand() % 2 : 0;
}

void GameObject::setVisible(int32_t on) {
  visible = on;
  if (on) {
    assert(frame && "an object is made visible again only after a frame is set");
    // Without a frame the geometry is not taken, and the old box and hit rectangles remain.
    if (frame) takeGeometry();
    return;
  }
  // The box is left as it was, so markDirty still marks the area of the last frame.
  for (int k = 0; k < 3; ++k) hitLeft[k] = hitTop[k] = hitRight[k] = hitBottom[k] = kInvisibleHit;
}

void GameObject::setFrame(const Frame* f) {
  frame = f;
  drawOffsetX = f->drawOffsetX;
  drawOffsetY = f->drawOffsetY;
  takeGeometry();
  // After takeGeometry, since the shadow box is derived from the new box.
  computeShadowBox();
  // Integer division halves toward zero: a draw offset of −7 gives −3.
  shadowDrawOffsetX = drawOffsetX / 2;
  shadowDrawOffsetY = drawOffsetY / 2;
  sprite = f->sprite;
  shadowSpans = f->shadowSpans;
}

void GameObject::takeGeometry() {
  for (int k = 0; k < 4; ++k) box[k] = frame->box[k];
  for (int k = 0; k < 3; ++k) {
    hitLeft[k] = frame->hitLeft[k];
    hitTop[k] = frame->hitTop[k];
    hitRight[k] = frame->hitRight[k];
    hitBottom[k] = frame->hitBottom[k];
  }
}

// The shadow is the image at half size: each edge halved toward zero, then moved by the offset.
void GameObject::computeShadowBox() {
  // With the default offset of 30, a box left edge of −9 gives −4 + 30 = 26.
  shadowBox[0] = box[0] / 2 + shadowOffsetX;
  shadowBox[1] = box[1] / 2 + shadowOffsetY;
  shadowBox[2] = box[2] / 2 + shadowOffsetX;
  shadowBox[3] = box[3] / 2 + shadowOffsetY;
}

void GameObject::setShadowOffset(int32_t dx, int32_t dy) {
  shadowOffsetX = dx;
  shadowOffsetY = dy;
  computeShadowBox();
}

void GameObject::setAnimation(const AnimStep* table) {
  step = 0;
  animation = table;
  setFrame(table[0].frame);
  stepTicks = 0;
}

void GameObject::setAnimStep(int32_t index) {
  step = index;
  setFrame(animation[index].frame);
  stepTicks = 0;
}

void GameObject::nextAnimStep() {
  step = animation[step].next;
  const AnimStep& s = animation[step];
  // The move is the new step's, not that of the step being left.
  moveBy(s.dx, s.dy);
  setFrame(s.frame);
  stepTicks = 0;
}

// A step entered here is current for ticks + 1 frames and moves the object on each of them;
// a step set by setAnimation or setAnimStep stays for the setting frame plus ticks more.
void GameObject::animate() {
  if (!animated) return;
  assert(animation && "a listed object has an animation or is frozen");
  if (!animation) return;
  const AnimStep& s = animation[step];
  if (stepTicks < s.ticks) {
    ++stepTicks;
    moveBy(s.dx, s.dy);
  } else {
    nextAnimStep();
  }
}

void GameObject::draw() {
  if (!visible) return;
  if (blinking) {
    // Objects with a shadow had their blink stepped by the list's second pass (blink or shadows).
    if (!castsShadow()) toggleBlinkPhase();
    if (blinkPhase) return;
  }
  drawSprite(x + drawOffsetX, y + drawOffsetY, sprite);
}

void GameObject::drawAt(int32_t newX, int32_t newY) {
  setPosition(newX, newY);
  draw();
}

void GameObject::stepBlink() {
  if (visible && castsShadow() && blinking) toggleBlinkPhase();
}

void GameObject::drawShadow() {
  if (!visible || !castsShadow()) return;
  if (blinking) {
    toggleBlinkPhase();
    if (blinkPhase) return;
  }
  drawShadowSpans(x + shadowDrawOffsetX + shadowOffsetX, y + shadowDrawOffsetY + shadowOffsetY, shadowSpans);
}

bool GameObject::collidesWith(const GameObject& other) const {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // All nine pairs of rectangles are tried, returning at the first overlap; the ≥ comparisons
      // make touching edges count.
      if (x + hitRight[i] >= other.x + other.hitLeft[j] && other.x + other.hitRight[j] >= x + hitLeft[i] &&
          y + hitBottom[i] >= other.y + other.hitTop[j] && other.y + other.hitBottom[j] >= y + hitTop[i])
        return true;
    }
  }
  return false;
}
