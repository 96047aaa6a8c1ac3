/*
 * Renders a relief model, made of parts raised over flat shapes, into a shade image. On
 * construction the renderer samples the model's top surface into a grid over ±kReach model units,
 * holding each sample's height and topmost part. render marches every subsample's line of sight,
 * rolled by view.roll, down through that grid. It shades the first solid point with decals,
 * lighting and occlusion, and reduces each pixel's subsamples to one material, tone and depth
 * before darkening creases. add and paint append parts and decals, with mirrored copies when
 * asked.
 */
#include "tools/art/kit/relief.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double kGrid = 0.125;  // model units between height samples

// inside is the depth past the edge as a share of part.round, clipped to 0-1. A round edge rises
// along a quarter circle (u = 0.5 gives 0.866), a chamfer rises linearly, and a flat edge stands
// at full height at once.
double edgeRise(EdgeProfile profile, double inside) {
  const double u = std::clamp(inside, 0.0, 1.0);
  switch (profile) {
    case EdgeProfile::round:
      return std::sqrt(1.0 - (1.0 - u) * (1.0 - u));
    case EdgeProfile::chamfer:
      return u;
    case EdgeProfile::flat:
      return 1.0;
  }
  return u;
}

// Half the width and height of the square of model space sampled: more than any frame of the
// art kit needs, with room for a steep roll to look along.
constexpr double kReach = 32.0;
// Steps down a line of sight: coarse ones thinner than any part, then fine ones to the surface.
constexpr double kCoarseStep = 0.2;
constexpr double kFineStep = 0.02;

}  // namespace

// The model's top surface sampled on a fine grid: height and the part on top, −1 for none.
class ReliefRenderer::Heights {
 public:
  Heights(const ReliefModel& model, double halfWidth, double halfHeight) : left_(-halfWidth), top_(-halfHeight) {
    columns_ = static_cast<int>(std::ceil(2.0 * halfWidth / kGrid)) + 1;
    rows_ = static_cast<int>(std::ceil(2.0 * halfHeight / kGrid)) + 1;
    heights_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0.0);
    parts_.assign(heights_.size(), -1);
    struct Bounds {
      double left, top, right, bottom;
    };
    std::vector<Bounds> bounds(model.parts.size());
    for (size_t p = 0; p < model.parts.size(); ++p)
      model.parts[p].shape.bounds(bounds[p].left, bounds[p].top, bounds[p].right, bounds[p].bottom);
    for (int r = 0; r < rows_; ++r)
      for (int c = 0; c < columns_; ++c) {
        const double x = left_ + c * kGrid, y = top_ + r * kGrid;
        double best = -1.0;
        int bestPart = -1;
        for (size_t p = 0; p < model.parts.size(); ++p) {
          const ReliefPart& part = model.parts[p];
          const Bounds& b = bounds[p];
          if (x < b.left || x > b.right || y < b.top || y > b.bottom) continue;
          const double d = part.shape.distance(x, y);
          if (d >= 0.0) continue;
          const double z = part.base + part.height * edgeRise(part.profile, -d / std::max(part.round, 1e-6));
          // Ties go to the later part, since an equal z replaces best.
          if (z >= best) {
            best = z;
            bestPart = static_cast<int>(p);
          }
        }
        const size_t at = static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c);
        // Stored heights and maxHeight_ never go below 0, since both start from 0.
        heights_[at] = std::max(best, 0.0);
        parts_[at] = bestPart;
        maxHeight_ = std::max(maxHeight_, best);
      }
  }

  // Nearest sample; outside the grid there is nothing.
  bool sample(double x, double y, double& height, int& part) const {
    // Rounds to the nearest sample. Returns false both outside the grid and where no part covers
    // the sample; heightAt reads either case as height 0.
    const long c = std::lround((x - left_) / kGrid), r = std::lround((y - top_) / kGrid);
    if (c < 0 || r < 0 || c >= columns_ || r >= rows_) return false;
    const size_t at = static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c);
    height = heights_[at];
    part = parts_[at];
    return part >= 0;
  }

  double heightAt(double x, double y) const {
    double h = 0.0;
    int part = -1;
    sample(x, y, h, part);
    return part >= 0 ? h : 0.0;
  }

  double maxHeight() const { return maxHeight_; }

 private:
  double left_, top_;
  int columns_ = 0, rows_ = 0;
  std::vector<double> heights_;
  std::vector<int> parts_;
  double maxHeight_ = 0.0;
};

namespace {

struct Hit {
  int part = -1;
  int material = -1;
  double tone = 0.0;
  double depth = 0.0;
};

}  // namespace

// Returns the index of the added part; a mirrored copy, when asked for, follows at that index + 1.
int ReliefModel::add(const ReliefPart& part, bool mirror) {
  const int first = static_cast<int>(parts.size());
  parts.push_back(part);
  if (mirror) {
    ReliefPart other = part;
    other.shape = part.shape.mirrored();
    parts.push_back(other);
  }
  return first;
}

void ReliefModel::paint(const ReliefDecal& decal, bool mirror) {
  decals.push_back(decal);
  if (mirror) {
    ReliefDecal other = decal;
    other.shape = decal.shape.mirrored();
    decals.push_back(other);
  }
}

ReliefView centredView(int width, int height, double roll) {
  ReliefView view;
  view.width = width;
  view.height = height;
  view.originX = width / 2.0;
  view.originY = height / 2.0;
  view.roll = roll;
  return view;
}

ReliefRenderer::ReliefRenderer(const ReliefModel& model)
    : model_(model), heights_(std::make_unique<Heights>(model, kReach, kReach)) {}

ReliefRenderer::~ReliefRenderer() = default;

ShadeImage ReliefRenderer::render(const ReliefView& view, const ReliefLight& light) const {
  const ReliefModel& model = model_;
  const Heights& grid = *heights_;
  const double halfWidth = (view.width / 2.0 + 4.0) / view.scale;
  const double c = std::cos(view.roll), s = std::sin(view.roll);
  // The normal is later turned by roll × rollFollow, so 0 shades as if unrolled and 1 turns the
  // shading fully with the model.
  const double lightRoll = view.roll * light.rollFollow;
  const double lc = std::cos(lightRoll), ls = std::sin(lightRoll);
  double lx = light.x, ly = light.y, lz = light.z;
  const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
  lx /= ll, ly /= ll, lz /= ll;
  // The half-way vector between the light and the eye (straight above).
  double hx = lx, hy = ly, hz = lz + 1.0;
  const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  hx /= hl, hy /= hl, hz /= hl;

  const double k = view.rollHeight;
  // A rolled line of sight meets the model anywhere across its width.
  const double reach = std::min(halfWidth + 8.0, kReach) * std::fabs(s);
  // The march runs between these view heights, widened by how far a rolled line of sight can
  // travel across the model. With maxHeight 3, rollHeight 1, underside 0.5 and no roll, top is 4
  // and bottom is −2.5.
  const double top = grid.maxHeight() * k + reach + 1.0;
  const double bottom = -grid.maxHeight() * k * model.underside - reach - 1.0;

  auto shade = [&](double x, double y, int part) {
    Hit hit;
    hit.part = part;
    const ReliefPart& p = model.parts[static_cast<size_t>(part)];
    hit.material = p.material;
    double toneShift = 0.0;
    for (const ReliefDecal& d : model.decals) {
      // A decal with a parts list applies only to those parts. Each matching decal may replace the
      // material, with the last one winning, and the tone shifts add up.
      if (!d.parts.empty() && std::find(d.parts.begin(), d.parts.end(), part) == d.parts.end()) continue;
      if (!d.shape.contains(x, y)) continue;
      if (d.material >= 0) hit.material = d.material;
      toneShift += d.toneShift;
    }
    // A part with glow ≥ 0 takes a fixed tone plus the decal shifts and skips lighting.
    if (p.glow >= 0.0) {
      hit.tone = std::clamp(p.glow + toneShift, 0.0, 1.0);
      return hit;
    }
    const double g = 2.0 * kGrid;
    // Central differences over two grid steps (0.25 units) give the slope; heightAt reads empty
    // samples as 0, so the model's edges slope down towards the ground.
    const double dx = (grid.heightAt(x + g, y) - grid.heightAt(x - g, y)) / (2.0 * g);
    const double dy = (grid.heightAt(x, y + g) - grid.heightAt(x, y - g)) / (2.0 * g);
    // The surface normal in the model, then rolled with it.
    double nx = -dx, ny = -dy, nz = 1.0;
    const double nl = std::sqrt(nx * nx + ny * ny + nz * nz);
    nx /= nl, ny /= nl, nz /= nl;
    const double rx = nx * lc - nz * ls, rz = nx * ls + nz * lc;
    nx = rx, nz = rz;
    const double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
    const double specular = std::pow(std::max(0.0, nx * hx + ny * hy + nz * hz), light.shininess) * p.gloss;
    // Surfaces with higher neighbours catch less light.
    const double here = grid.heightAt(x, y);
    double occluded = 0.0;
    // Looks in eight directions, 1.2 units out. A neighbour 1.25 higher counts 0.5, and one 2.5 or
    // more higher counts fully; a surface ringed by neighbours 1.25 higher loses light.occlusion ×
    // 0.5.
    for (int dir = 0; dir < 8; ++dir) {
      const double a = dir * 3.14159265358979 / 4.0;
      const double rise = grid.heightAt(x + 1.2 * std::cos(a), y + 1.2 * std::sin(a)) - here;
      occluded += std::clamp(rise / 2.5, 0.0, 1.0);
    }
    hit.tone = light.ambient + light.diffuse * diffuse + specular - light.occlusion * occluded / 8.0 + toneShift;
    hit.tone = std::clamp(hit.tone, 0.0, 1.0);
    return hit;
  };

  ShadeImage out(view.width, view.height);
  const int n = std::max(1, view.supersample);
  std::vector<Hit> hits;
  for (int py = 0; py < view.height; ++py)
    for (int px = 0; px < view.width; ++px) {
      hits.clear();
      for (int sy = 0; sy < n; ++sy)
        for (int sx = 0; sx < n; ++sx) {
          const double vx = (px + (sx + 0.5) / n - view.originX) / view.scale;
          const double vy = (py + (sy + 0.5) / n - view.originY) / view.scale;
          // March down the line of sight until it enters the solid.
          // March down the line of sight in coarse steps until it enters the solid, then
          // back up and in again finely to find the surface.
          auto inside = [&](double zv, int& part) {
            // Rotates the view point (vx, zv) by the roll into model x and height z. The point is
            // solid when z lies between −h × rollHeight × underside and h × rollHeight at that
            // sample.
            const double x = vx * c + zv * s, z = -vx * s + zv * c;
            double h = 0.0;
            return grid.sample(x, vy, h, part) && z <= h * k && z >= -h * k * model.underside;
          };
          int part = -1;
          for (double zv = top; zv >= bottom; zv -= kCoarseStep) {
            if (!inside(zv, part)) continue;
            // Steps back above the coarse hit and then down by kFineStep until solid again. The
            // stored depth is that view height, larger meaning nearer the eye.
            double fine = zv + kCoarseStep;
            while (!inside(fine, part)) fine -= kFineStep;
            hits.push_back(shade(vx * c + fine * s, vy, part));
            hits.back().depth = fine;
            break;
          }
        }
      // A pixel stays empty unless enough subsamples hit: with supersample 2 and coverage 0.5, at
      // least 2 of the 4 must hit.
      if (static_cast<double>(hits.size()) < view.coverage * n * n) continue;
      std::map<int, std::pair<int, double>> byMaterial;  // material → samples, tone sum
      double depth = 0.0;
      for (const Hit& h : hits) {
        auto& m = byMaterial[h.material];
        ++m.first;
        m.second += h.tone;
        depth += h.depth;
      }
      // The most frequent material wins. On equal counts the lowest material number stays, because
      // the map iterates in ascending order and only a larger count replaces it. Tone averages
      // that material's samples only; depth averages all hits.
      auto best = byMaterial.begin();
      for (auto it = byMaterial.begin(); it != byMaterial.end(); ++it)
        if (it->second.first > best->second.first) best = it;
      ShadePixel& p = out.at(px, py);
      p.material = best->first;
      p.tone = best->second.second / best->second.first;
      p.depth = depth / static_cast<double>(hits.size());
    }
  // Creases: a pixel beside one that stands clearly higher lies in its shadow.
  const ShadeImage lit = out;
  for (int py = 0; py < view.height; ++py)
    for (int px = 0; px < view.width; ++px) {
      ShadePixel& p = out.at(px, py);
      if (p.material < 0 || model.parts.empty()) continue;
      double rise = 0.0;
      for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        if (!lit.inside(px + dx, py + dy)) continue;
        const ShadePixel& q = lit.at(px + dx, py + dy);
        if (q.material >= 0) rise = std::max(rise, q.depth - p.depth);
      }
      // A neighbour nearer the eye by more than 1 darkens this pixel by light.crease, floored at
      // 0.
      if (rise > 1.0) p.tone = std::max(0.0, p.tone - light.crease);
    }
  return out;
}
