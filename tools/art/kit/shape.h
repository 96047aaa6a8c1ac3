// Flat shapes of the art kit, given by their signed distance: negative inside, positive
// outside, in pixels. Coordinates run right (x) and down (y), as on the screen.
#pragma once
#include <vector>

struct Point {
  double x = 0, y = 0;
};

class Shape {
 public:
  enum class Kind { ellipse, polygon, capsule };

  // An ellipse of centre (cx, cy) and radii rx, ry.
  static Shape ellipse(double cx, double cy, double rx, double ry);
  // A closed polygon, corners in either order.
  static Shape polygon(std::vector<Point> corners);
  // A stroke of radius r around the segment from a to b.
  static Shape capsule(Point a, Point b, double r);

  // The shape mirrored left to right about x = 0.
  Shape mirrored() const;
  // Moved by (dx, dy) and scaled about the origin.
  Shape transformed(double scale, double dx, double dy) const;

  double distance(double x, double y) const;
  // The smallest upright rectangle holding the shape: left, top, right, bottom.
  void bounds(double& left, double& top, double& right, double& bottom) const;
  bool contains(double x, double y) const { return distance(x, y) < 0.0; }

 private:
  Kind kind_ = Kind::ellipse;
  std::vector<Point> points_;
  double a_ = 0, b_ = 0;  // radii, or the capsule's radius in a_
};
