// Crafts painted from flat shapes raised into rounded hulls, lit from the upper left like
// everything else in the game: the air enemies and the stage-2 boss are drawn this way.
#pragma once
#include <initializer_list>
#include <vector>

#include "tools/art/kit/shade_image.h"
#include "tools/art/kit/shape.h"

// A shape of one material raised `height` pixels at its middle; later parts lie on top.
struct Part {
  Shape shape;
  int material;
  double height = 3.0;
  double glow = 0.0;  // added to the tone everywhere: lamps and engines
};

// Paints parts into a w × h picture whose origin is its middle.
ShadeImage paint(int w, int h, const std::vector<Part>& parts);

inline Shape poly(std::initializer_list<Point> corners) { return Shape::polygon(corners); }
