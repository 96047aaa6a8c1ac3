/*
 * Builds the kit's shapes and gives, for any point, its signed distance to the shape, along with
 * the shape's bounding box. An ellipse keeps its centre in points_ and its radii in a_ and b_, a
 * capsule its two ends and its radius in a_, and a polygon its corners. Mirroring and transforming
 * copy the shape and then move those points.
 */
#include "tools/art/kit/shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double segmentDistance(double px, double py, Point a, Point b) {
  const double vx = b.x - a.x, vy = b.y - a.y;
  const double length2 = vx * vx + vy * vy;
  // Projects the point onto the segment's line and clamps to the ends; a zero-length segment
  // measures to a. For a = (0, 0), b = (4, 0) and p = (6, 3), t = 1.5 clamps to 1 and the distance
  // is √13 ≈ 3.61.
  double t = length2 > 0.0 ? ((px - a.x) * vx + (py - a.y) * vy) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (a.x + t * vx), py - (a.y + t * vy));
}

}  // namespace

Shape Shape::ellipse(double cx, double cy, double rx, double ry) {
  Shape s;
  s.kind_ = Kind::ellipse;
  s.points_ = {{cx, cy}};
  s.a_ = rx;
  s.b_ = ry;
  return s;
}

Shape Shape::polygon(std::vector<Point> corners) {
  Shape s;
  s.kind_ = Kind::polygon;
  s.points_ = std::move(corners);
  return s;
}

Shape Shape::capsule(Point a, Point b, double r) {
  Shape s;
  s.kind_ = Kind::capsule;
  s.points_ = {a, b};
  s.a_ = r;
  return s;
}

Shape Shape::mirrored() const {
  Shape s = *this;
  for (Point& p : s.points_) p.x = -p.x;
  return s;
}

Shape Shape::transformed(double scale, double dx, double dy) const {
  Shape s = *this;
  for (Point& p : s.points_) p = {p.x * scale + dx, p.y * scale + dy};
  // The offset is added after scaling, so it is in the result's units; the radii scale along with
  // the points.
  s.a_ *= scale;
  s.b_ *= scale;
  return s;
}

double Shape::distance(double x, double y) const {
  switch (kind_) {
    case Kind::ellipse: {
      // Distance scaled by the smaller radius: exact for circles, close enough for the
      // gentle ellipses the art uses, and always of the right sign.
      const double nx = (x - points_[0].x) / a_, ny = (y - points_[0].y) / b_;
      // For radii 4 and 2, the point (0, 3) gives (1.5 − 1) × 2 = 1, which is exact, while (6, 0)
      // also gives 1 where the true distance is 2.
      return (std::sqrt(nx * nx + ny * ny) - 1.0) * std::min(a_, b_);
    }
    case Kind::capsule:
      return segmentDistance(x, y, points_[0], points_[1]) - a_;
    case Kind::polygon: {
      double nearest = std::numeric_limits<double>::max();
      bool inside = false;
      const size_t n = points_.size();
      for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point a = points_[j], b = points_[i];
        nearest = std::min(nearest, segmentDistance(x, y, a, b));
        // Even-odd rule: an edge counts when it spans the horizontal line through y and crosses it
        // to the right of x. A spanning edge never has a.y equal to b.y, so the division is never
        // by zero.
        if ((b.y > y) != (a.y > y) && x < (a.x - b.x) * (y - b.y) / (a.y - b.y) + b.x) inside = !inside;
      }
      return inside ? -nearest : nearest;
    }
  }
  return 0.0;
}

void Shape::bounds(double& left, double& top, double& right, double& bottom) const {
  switch (kind_) {
    case Kind::ellipse:
      left = points_[0].x - a_, right = points_[0].x + a_, top = points_[0].y - b_, bottom = points_[0].y + b_;
      return;
    case Kind::capsule:
      left = std::min(points_[0].x, points_[1].x) - a_, right = std::max(points_[0].x, points_[1].x) + a_;
      top = std::min(points_[0].y, points_[1].y) - a_, bottom = std::max(points_[0].y, points_[1].y) + a_;
      return;
    case Kind::polygon:
      left = top = std::numeric_limits<double>::max();
      right = bottom = std::numeric_limits<double>::lowest();
      for (const Point& p : points_) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
      }
      return;
  }
}
