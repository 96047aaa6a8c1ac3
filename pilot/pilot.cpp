#include "pilot/pilot.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/back_buffer.h"
#include "engine/credits.h"
#include "engine/hud.h"
#include "engine/object_list.h"
#include "engine/stage_flow.h"
#include "engine/target.h"
#include "engine/tile_map.h"
#include "pc/keyboard_controller.h"
#include "pc/machine.h"
#include "player/player.h"

namespace {

constexpr int64_t kLookEveryNs = 1'000'000;   // the pilot looks for a new frame every millisecond
constexpr int64_t kSameFrameNs = 15'000'000;  // changes closer than this belong to one frame
constexpr int32_t kLinesPerRow = 500;         // the report's rows of progress
constexpr int kHorizon = 16;                  // frames the pilot looks ahead
constexpr int32_t kSub = kSubPixels;          // motion is read in sixteenths of a pixel a frame
constexpr int32_t kKeepUnder = 110;           // how far under a ramming enemy the pilot keeps out
constexpr int32_t kKeepBeside = 56;           // how far a ship keeps from a gun at its level
constexpr int kBombWithin = 4;                // a hit this close on every course calls the bomb
// Against a boss whose streams it reads ahead the pilot plans further, in two legs (a move, then
// another), to meet the next sweep where it can slip through, along a path it can fly; and it
// bombs a hit it sees that far off, for the blast to be out when the sweep comes.
constexpr int kStreamHorizon = 36;
constexpr int kStreamBombWithin = 24;
// A player new to the game takes the items that come down to it: it does not climb after one into
// the lane where the flyers come down and turn, which its slower eye cannot watch.
constexpr int32_t kNoviceItemTop = 120;

enum Key { kUp, kDown, kLeft, kRight, kFire, kBomb, kKeys };

struct Box {
  int32_t l = 0, t = 0, r = -1, b = -1;
  bool empty() const { return r < l || b < t; }
  Box moved(int32_t dx, int32_t dy) const { return {l + dx, t + dy, r + dx, b + dy}; }
  Box grown(int32_t m) const { return {l - m, t - m, r + m, b + m}; }
  bool meets(const Box& o) const { return !empty() && !o.empty() && r >= o.l && o.r >= l && b >= o.t && o.b >= t; }
  int32_t gap(const Box& o) const {
    const int32_t gx = std::max({0, o.l - r, l - o.r}), gy = std::max({0, o.t - b, t - o.b});
    return std::max(gx, gy);
  }
};

// The union of an object's hit rectangles; empty for an invisible one.
Box hitBox(const GameObject& o) {
  Box box;
  bool any = false;
  for (int i = 0; i < 3; ++i) {
    if (o.hitRight[i] < o.hitLeft[i] || o.hitBottom[i] < o.hitTop[i]) continue;
    if (o.hitLeft[i] == kInvisibleHit && o.hitRight[i] == kInvisibleHit) continue;
    const Box r{o.x + o.hitLeft[i], o.y + o.hitTop[i], o.x + o.hitRight[i], o.y + o.hitBottom[i]};
    if (!any) {
      box = r;
      any = true;
    } else {
      box = {std::min(box.l, r.l), std::min(box.t, r.t), std::max(box.r, r.r), std::max(box.b, r.b)};
    }
  }
  return box;
}

// Pixels moved in `frames` at `v` sixteenths of a pixel a frame, to the nearest pixel.
int32_t travelled(int32_t v, int32_t frames) {
  const int32_t n = v * frames;
  return n >= 0 ? (n + kSub / 2) / kSub : -((-n + kSub / 2) / kSub);
}

struct Tracked {
  int32_t slot;
  const GameObject* object;
  Seen seen;
  int32_t x, y;
  Box box;
  int32_t vx = 0, vy = 0;  // sixteenths of a pixel a frame
  const char* kind = "";   // the object's class, for the report's details
  int32_t after = 0;       // frames until a forecast harm is there
  // Where a shot was first seen on the line it still flies, and the frames since: a player reads
  // a shot's speed over its flight, not from its last step, which whole pixels make uneven.
  int32_t lineX = 0, lineY = 0, lineFrames = 0;
  // A forecast shot's thrower's motion, which carries it only until it is out (`after`).
  int32_t carrierVx = 0, carrierVy = 0;
  bool thrown = false;  // a forecast shot still to be thrown by its object

  Box at(int32_t frames) const {
    const int32_t carried = std::min(frames, after);
    return box.moved(travelled(vx, frames) + travelled(carrierVx, carried),
                     travelled(vy, frames) + travelled(carrierVy, carried));
  }
};

// A shot's motion read over the line it flies: its last step, or, while that step keeps within a
// pixel of the speed over its whole line so far, that speed.
void readMotion(Tracked& t, const Tracked& before) {
  const int32_t dx = t.x - before.x, dy = t.y - before.y;
  t.vx = dx * kSub;
  t.vy = dy * kSub;
  t.lineX = before.x;
  t.lineY = before.y;
  t.lineFrames = 1;
  if (t.seen != Seen::bullet || before.lineFrames == 0) return;
  const int32_t frames = before.lineFrames + 1;
  const int32_t vx = (t.x - before.lineX) * kSub / frames, vy = (t.y - before.lineY) * kSub / frames;
  if (std::abs(vx - t.vx) > kSub || std::abs(vy - t.vy) > kSub) return;
  t.vx = vx;
  t.vy = vy;
  t.lineX = before.lineX;
  t.lineY = before.lineY;
  t.lineFrames = frames;
}

bool isThreat(Seen s) {
  return s == Seen::bullet || s == Seen::body || s == Seen::rising || s == Seen::mine || s == Seen::beam ||
         s == Seen::boss;
}

const char* causeName(Seen s) {
  switch (s) {
    case Seen::bullet:
      return "bullet";
    case Seen::body:
      return "body";
    case Seen::boss:
      return "body";
    case Seen::rising:
      return "body";
    case Seen::mine:
      return "mine";
    case Seen::beam:
      return "beam";
    default:
      return "other";
  }
}

struct Loss {
  int32_t progress;
  int64_t frame;
  int ship;
  std::string cause;
  double seconds;  // of the game's clock
};

struct ShipState {
  std::array<uint8_t, kKeys> keys{};
  std::array<bool, kKeys> down{};
  int32_t lastDeathTimer = 0;
  int32_t lastBombs = -1;
  bool wasFlying = false;
  int continues = 0;
  int bombs = 0;
  int32_t preferredY = 150;
};

struct Pilot {
  Classifier classify = nullptr;
  Telegraph telegraph = nullptr;
  int32_t playStarts = 0;  // progress where the ships are the player's
  int32_t bossFightY = 0;  // where a ship waits while a boss is on the screen; 0: where it likes
  std::mt19937 random;
  uint32_t seed = 1;
  std::string reportPath;
  int64_t nextLook = 0;
  uint64_t lastPrint = 0;
  int64_t lastFrameNs = -kSameFrameNs;
  int64_t frames = 0;  // frames seen since play started
  int64_t playStartNs = -1;
  std::vector<Tracked> seen;                 // this frame's playfield
  std::deque<std::vector<Tracked>> history;  // earlier frames', newest first
  int reaction = 6;                          // frames between seeing and steering
  bool still = false;                        // only fires: never moves or bombs (what a stage asks of a new player)
  bool novice = false;                       // a slower eye: the reaction of a player new to the game
  std::vector<Tracked> noticed;              // what the pilot steers by
  std::array<ShipState, 2> ships;
  std::vector<Loss> losses;
  std::vector<int32_t> bombsAt;  // the progress of each bomb either ship used
  int32_t bossAppearProgress = -1, bossDieProgress = -1;
  int64_t bossAppearFrame = -1, bossDieFrame = -1;
  double bossAppearSeconds = -1, bossDieSeconds = -1;
  std::array<int32_t, 2> livesAtBoss{-1, -1};
  std::array<int, 2> continuesAtBoss{-1, -1};
  int32_t maxProgress = 0;
};

// Reached through a function: the pilot build starts the pilot from its own static start-up,
// which may run before this file's.
Pilot& pilot() {
  static Pilot p;
  return p;
}

double seconds() { return static_cast<double>(pc::now()) / pc::kNsPerSecond; }

void setKey(ShipState& ship, Key key, bool down) {
  if (ship.down[key] == down || ship.keys[key] == 0) return;
  ship.down[key] = down;
  if (down)
    pc::keyboardPress(ship.keys[key], false);
  else
    pc::keyboardRelease(ship.keys[key], false);
}

void readConfiguredKeys() {
  std::ifstream in("pelk.cfg", std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 20) {
    std::fprintf(stderr, "pilot: pelk.cfg is missing or short: the pilot has no keys to press\n");
    return;
  }
  for (int p = 0; p < 2; ++p)
    for (int k = 0; k < kKeys; ++k) pilot().ships[p].keys[k] = static_cast<uint8_t>(bytes[8 + p * 6 + k]);
}

// What is on the playfield this frame, with each object's motion since the last frame when the
// same slot held the same kind of object close by.
void lookAround() {
  std::vector<Tracked> now;
  std::vector<Forecast> coming;
  for (int32_t slot = 0; slot < kObjectSlots; ++slot) {
    const GameObject* o = objectList.slots[slot];
    if (o == nullptr || o == player1 || o == player2) continue;
    const Seen s = pilot().classify(*o);
    if (s == Seen::nothing) continue;
    // A wreck left in the list after its target left the table no longer rams or takes shots.
    if ((s == Seen::body || s == Seen::target || s == Seen::gun) &&
        std::find(std::begin(targetTable.slots), std::end(targetTable.slots), o) == std::end(targetTable.slots))
      continue;
    auto track = [&](Seen seen, const Box& box) {
      Tracked t{slot, o, seen, o->x, o->y, box};
      t.kind = typeid(*o).name();
      for (const Tracked& before : pilot().seen) {
        if (before.slot != slot || before.object != o || before.seen != seen) continue;
        if (std::abs(o->x - before.x) <= 24 && std::abs(o->y - before.y) <= 24) readMotion(t, before);
        break;
      }
      now.push_back(t);
    };
    track(s, hitBox(*o));
    // An announced attack is kept clear of as the harm it will be; it moves with its object.
    if (pilot().telegraph == nullptr) continue;
    coming.clear();
    pilot().telegraph(*o, coming);
    const Tracked carrier = now.back();
    for (const Forecast& f : coming) {
      Tracked t{slot, o, f.seen, o->x, o->y, Box{f.left, f.top, f.right, f.bottom}, f.vx, f.vy};
      t.thrown = f.thrown;
      if (f.thrown) {
        t.carrierVx = carrier.vx;
        t.carrierVy = carrier.vy;
      } else {
        t.vx += carrier.vx;
        t.vy += carrier.vy;
      }
      t.kind = carrier.kind;
      t.after = f.after;
      now.push_back(t);
    }
  }
  Pilot& p = pilot();
  p.history.push_front(p.seen);
  if (p.history.size() > static_cast<size_t>(p.reaction)) p.history.pop_back();
  p.seen = std::move(now);
  // A person sees with a delay: what appeared since then is not yet noticed, and what was
  // moving is expected to have moved on in a straight line.
  p.noticed.clear();
  const std::vector<Tracked>& then = p.history.size() == static_cast<size_t>(p.reaction) ? p.history.back() : p.seen;
  const int32_t gap = p.history.size() == static_cast<size_t>(p.reaction) ? p.reaction : 0;
  for (Tracked t : then) {
    t.x += travelled(t.vx, gap);
    t.y += travelled(t.vy, gap);
    t.box = t.at(gap);
    t.after = std::max(0, t.after - gap);
    p.noticed.push_back(t);
  }
}

int32_t towardZero(int32_t v) { return v > 0 ? v - 1 : v < 0 ? v + 1 : 0; }

// Steer (dx, dy) for `holdFrames`, then (thenDx, thenDy) to the end of the look ahead.
struct Course {
  int dx, dy, holdFrames;
  int thenDx = 0, thenDy = 0;
};

// Where each threat the pilot steers by will be, frame by frame over the look ahead (empty before
// a forecast harm is there): read once a frame and ship, flown through by every course.
struct ThreatPath {
  const Tracked* threat;
  std::vector<Box> at;  // [f] for f = 1 … horizon; [0] unused
};

std::vector<ThreatPath> threatPaths(int horizon) {
  std::vector<ThreatPath> paths;
  for (const Tracked& t : pilot().noticed) {
    if (!isThreat(t.seen)) continue;
    ThreatPath path{&t, std::vector<Box>(horizon + 1)};
    for (int f = t.after + 1; f <= horizon; ++f) path.at[f] = t.at(f);
    paths.push_back(std::move(path));
  }
  return paths;
}

// The first frame (1 …) at which the ship on this course meets a threat, or 0; the danger adds
// up every threat met, the earlier the worse.
struct Outcome {
  int firstHit = 0;
  double danger = 0;
  int32_t endX = 0, endY = 0;
};

Outcome fly(const Player& ship, const Course& c, const std::vector<ThreatPath>& paths, int horizon) {
  Outcome out;
  const Box shipBox = hitBox(ship);
  int32_t x = ship.x, y = ship.y, vx = ship.vx, vy = ship.vy;
  std::vector<bool> met(paths.size(), false);
  const int32_t left = shipWindowLeft();
  for (int f = 1; f <= horizon; ++f) {
    const bool first = f <= c.holdFrames;
    const int dx = first ? c.dx : c.thenDx, dy = first ? c.dy : c.thenDy;
    if (dx != 0 && vx * dx < ship.maxSpeed) vx += 2 * dx;
    if (dx == 0) vx = towardZero(vx);
    if (dy != 0 && vy * dy < ship.maxSpeed) vy += 2 * dy;
    if (dy == 0) vy = towardZero(vy);
    x = std::clamp(x + vx, left, left + kShipWindowWidth);
    y = std::clamp(y + vy, 12, 188);
    const Box me = shipBox.moved(x - ship.x, y - ship.y).grown(f <= 3 ? 2 : 4);
    for (size_t i = 0; i < paths.size(); ++i) {
      if (met[i] || !me.meets(paths[i].at[f])) continue;
      met[i] = true;
      if (out.firstHit == 0) out.firstHit = f;
      out.danger += 1000.0 * (horizon + 1 - f) * (horizon + 1 - f);
    }
  }
  out.endX = x;
  out.endY = y;
  // A person keeps out from right under an enemy that rams: its next move may be a rush.
  for (const Tracked& t : pilot().noticed)
    if (t.seen == Seen::body && std::abs(x - t.x) < 24 && y - t.y > 0 && y - t.y < kKeepUnder) out.danger += 3000.0;
  // Nor does a person wait beside a gun as the ground carries it past: its shots at that range
  // are on the ship before a player can see them.
  for (const Tracked& t : pilot().noticed)
    if (t.seen == Seen::gun && std::abs(x - t.x) < kKeepBeside && std::abs(y - t.y) < kKeepBeside) out.danger += 3000.0;
  return out;
}

bool bossInSight() {
  return std::any_of(pilot().noticed.begin(), pilot().noticed.end(),
                     [](const Tracked& t) { return t.seen == Seen::boss; });
}

// Where the ship would like to be: under the nearest enemy to shoot, on an item nearby, else
// low in the middle.
void goal(const Player& ship, const ShipState& state, int32_t& gx, int32_t& gy) {
  // Two ships share the view as two players do: each keeps to its own half and its targets.
  const bool pair = player1 != nullptr && player2 != nullptr;
  const int32_t home = pair ? (ship.playerNumber == 1 ? -48 : 48) : 0;
  const int32_t middle = shipWindowLeft() + kShipWindowWidth / 2;
  gx = middle + home;
  gy = state.preferredY;
  if (pilot().bossFightY > 0 && bossInSight()) gy = pilot().bossFightY;
  int32_t best = INT32_MAX;
  for (const Tracked& t : pilot().noticed) {
    if (t.seen == Seen::item) {
      const int32_t d = std::abs(t.x - ship.x) + std::abs(t.y - ship.y);
      if (d < 120 && d < best) {
        best = d - 200;  // items first
        gx = t.x;
        gy = std::clamp(t.y, pilot().novice ? kNoviceItemTop : 90, 180);
      }
    } else if (t.seen == Seen::body || t.seen == Seen::target || t.seen == Seen::gun || t.seen == Seen::boss) {
      const int32_t keep = t.seen == Seen::body ? kKeepUnder : t.seen == Seen::gun ? kKeepBeside + 24 : 30;
      if (t.y > ship.y - keep || t.y < -10) continue;
      const bool theirs = pair && (t.x - middle) * home < 0;
      const int32_t d = std::abs(t.x - ship.x) + (ship.y - t.y) / 2 + (theirs ? 80 : 0);
      if (d < best) {
        best = d;
        gx = t.x;
      }
    }
  }
}

// A boss throwing streams of shots the pilot reads ahead (forecast shots still to be thrown).
bool streamsReadAhead() {
  return pilot().bossFightY > 0 && bossInSight() &&
         std::any_of(pilot().noticed.begin(), pilot().noticed.end(),
                     [](const Tracked& t) { return t.thrown && t.seen == Seen::bullet; });
}

// The courses a ship weighs: each way for the whole look ahead or for four frames. Against a boss
// whose streams are read ahead, also each way for a while and then each way again.
const std::vector<Course>& courses(bool longPlan) {
  static const std::vector<Course> near = {
      {0, 0, kHorizon},  {-1, 0, kHorizon}, {1, 0, kHorizon}, {0, -1, kHorizon}, {0, 1, kHorizon}, {-1, -1, kHorizon},
      {1, -1, kHorizon}, {-1, 1, kHorizon}, {1, 1, kHorizon}, {-1, 0, 4},        {1, 0, 4},        {0, -1, 4},
      {0, 1, 4},         {-1, -1, 4},       {1, -1, 4},       {-1, 1, 4},        {1, 1, 4}};
  static const std::vector<Course> far = [] {
    std::vector<Course> c = near;
    for (const int hold : {4, 8, 12, 16, 24})
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          for (int thenDy = -1; thenDy <= 1; ++thenDy)
            for (int thenDx = -1; thenDx <= 1; ++thenDx)
              if (thenDx != dx || thenDy != dy) c.push_back({dx, dy, hold, thenDx, thenDy});
    return c;
  }();
  return longPlan ? far : near;
}

void steer(const Player& ship, ShipState& state) {
  int32_t gx = 0, gy = 0;
  goal(ship, state, gx, gy);
  const bool longPlan = streamsReadAhead();
  const int horizon = longPlan ? kStreamHorizon : kHorizon;
  const std::vector<ThreatPath> paths = threatPaths(horizon);
  const Course* bestCourse = &courses(longPlan)[0];
  double bestCost = 1e300;
  for (const Course& c : courses(longPlan)) {
    const Outcome o = fly(ship, c, paths, horizon);
    const double cost = o.danger + std::abs(o.endX - gx) * 3.0 + std::abs(o.endY - gy) * 1.0;
    if (cost < bestCost) {
      bestCost = cost;
      bestCourse = &c;
    }
  }
  // The best course's first frame decides the keys of this frame.
  setKey(state, kLeft, bestCourse->dx < 0);
  setKey(state, kRight, bestCourse->dx > 0);
  setKey(state, kUp, bestCourse->dy < 0);
  setKey(state, kDown, bestCourse->dy > 0);

  // Bombs when every course is hit within a few frames, and a hit would cost the ship. A bomb
  // bursts some twenty frames after it is thrown: in a boss fight, whose harm comes in streams, a
  // player throws it as soon as no course it can see is clear, for the blast to take what follows.
  const Outcome chosen = fly(ship, *bestCourse, paths, horizon);
  const bool exposed = ship.respawnTimer == 0 && ship.deathTimer == 0 && ship.shieldState == 0;
  const HudCounter& bombs = ship.playerNumber == 2 ? p2BombCounter : p1BombCounter;
  const int within = longPlan ? kStreamBombWithin : pilot().bossFightY > 0 && bossInSight() ? kHorizon : kBombWithin;
  // A partner's bomb on its way or bursting clears the same shots: a second one would be wasted.
  const Player* partner = ship.playerNumber == 2 ? player1 : player2;
  const bool partnerBombing = partner != nullptr && partner->bomb.active != 0;
  const bool bomb = exposed && bombs.count > 0 && chosen.firstHit != 0 && chosen.firstHit <= within &&
                    !state.down[kBomb] && !partnerBombing;
  setKey(state, kBomb, bomb);
}

void fire(const Player& ship, ShipState& state) {
  // Ship 1's vulcan and laser fire one burst a press: tap again as each burst ends. The other
  // weapons repeat while the key is held.
  if (ship.shipType == 1)
    setKey(state, kFire, !state.down[kFire] && ship.fireCounter == 0);
  else
    setKey(state, kFire, true);
}

void recordLoss(int p, const Player& ship) {
  // The threat that met the ship: the nearest one as last seen, moved on by a frame.
  const Box me = hitBox(ship);
  Seen cause = Seen::nothing;
  const Tracked* by = nullptr;
  int32_t nearest = 48;
  for (const Tracked& t : pilot().seen) {
    if (!isThreat(t.seen)) continue;
    const int32_t g = me.gap(t.at(1));
    if (g < nearest) {
      nearest = g;
      cause = t.seen;
      by = &t;
    }
  }
  if (std::getenv("PILOT_DEBUG")) {
    std::fprintf(stderr, "loss at %d of ship %d at %d,%d by %s, %d bombs left\n", stageProgress, p + 1, ship.x, ship.y,
                 by ? by->kind : "nothing seen", (p == 0 ? p1BombCounter : p2BombCounter).count);
    for (const Tracked& t : pilot().seen)
      if (std::abs(t.x - ship.x) < 80 && std::abs(t.y - ship.y) < 80)
        std::fprintf(stderr, "  near: %s at %d,%d moving %d,%d sixteenths\n", t.kind, t.x, t.y, t.vx, t.vy);
    for (int32_t slot = 0; slot < kObjectSlots; ++slot) {
      const GameObject* o = objectList.slots[slot];
      if (o != nullptr && o != &ship && std::abs(o->x - ship.x) < 60 && std::abs(o->y - ship.y) < 60)
        std::fprintf(stderr, "  listed: %s at %d,%d\n", typeid(*o).name(), o->x, o->y);
    }
  }
  pilot().losses.push_back({stageProgress, pilot().frames, p + 1, causeName(cause), seconds()});
}

void frame() {
  if (stageProgress < pilot().playStarts) return;
  if (pilot().playStartNs < 0) pilot().playStartNs = pc::now();
  ++pilot().frames;
  pilot().maxProgress = std::max(pilot().maxProgress, stageProgress);
  const bool hadBoss =
      std::any_of(pilot().seen.begin(), pilot().seen.end(), [](const Tracked& t) { return t.seen == Seen::boss; });
  // Death shows in the ship before the frame's objects are looked at again: the threat that
  // hit it is still where the last look saw it.
  for (int p = 0; p < 2; ++p) {
    const Player* ship = p == 0 ? player1 : player2;
    ShipState& state = pilot().ships[p];
    if (ship != nullptr && ship->deathTimer != 0 && state.lastDeathTimer == 0) recordLoss(p, *ship);
    state.lastDeathTimer = ship != nullptr ? ship->deathTimer : 0;
  }
  lookAround();
  const bool hasBoss =
      std::any_of(pilot().seen.begin(), pilot().seen.end(), [](const Tracked& t) { return t.seen == Seen::boss; });
  if (hasBoss && !hadBoss && pilot().bossAppearProgress < 0) {
    pilot().bossAppearProgress = stageProgress;
    pilot().bossAppearFrame = pilot().frames;
    pilot().bossAppearSeconds = seconds();
    for (int p = 0; p < 2; ++p) {
      const Player* ship = p == 0 ? player1 : player2;
      pilot().livesAtBoss[p] = ship != nullptr ? (p == 0 ? p1LifeCounter : p2LifeCounter).count : 0;
      pilot().continuesAtBoss[p] = pilot().ships[p].continues;
    }
  }
  if (stageCleared != 0 && pilot().bossDieProgress < 0) {
    pilot().bossDieProgress = stageProgress;
    pilot().bossDieFrame = pilot().frames;
    pilot().bossDieSeconds = seconds();
  }
  for (int p = 0; p < 2; ++p) {
    Player* ship = p == 0 ? player1 : player2;
    ShipState& state = pilot().ships[p];
    const HudCounter& bombs = p == 0 ? p1BombCounter : p2BombCounter;
    if (ship != nullptr && state.lastBombs >= 0 && bombs.count == state.lastBombs - 1) {
      ++state.bombs;
      pilot().bombsAt.push_back(stageProgress);
    }
    state.lastBombs = ship != nullptr ? bombs.count : -1;
    if (ship == nullptr) {
      // Out of lives: the bomb key continues while credits last (and joins the second player
      // only in a game that started with two).
      for (Key k : {kUp, kDown, kLeft, kRight, kFire}) setKey(state, k, false);
      const bool wanted = state.wasFlying && credits > 0 && !state.down[kBomb];
      if (wanted) ++state.continues;
      setKey(state, kBomb, wanted);
      continue;
    }
    state.wasFlying = true;
    fire(*ship, state);
    if (!pilot().still) steer(*ship, state);
  }
}

// What changes whenever the game runs a frame: every listed object's place and animation, the
// progress and the counters. The game's frames take almost no time on the PC's clock, so between
// two looks a millisecond apart the picture is either the same or one frame on.
uint64_t fingerprint() {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](int64_t v) { h = (h ^ static_cast<uint64_t>(v)) * 1099511628211ull; };
  mix(stageProgress);
  mix(credits);
  for (int32_t slot = 0; slot < kObjectSlots; ++slot) {
    const GameObject* o = objectList.slots[slot];
    if (o == nullptr) continue;
    mix(slot);
    mix(o->x);
    mix(o->y);
    mix(o->step);
    mix(o->stepTicks);
    mix(o->blinkPhase);
  }
  return h;
}

void look(int64_t now) {
  Pilot& p = pilot();
  p.nextLook = now + kLookEveryNs;
  const uint64_t print = fingerprint();
  if (print == p.lastPrint) return;
  p.lastPrint = print;
  // A frame spread over two looks by its port accesses is still one frame.
  if (now - p.lastFrameNs < kSameFrameNs) return;
  p.lastFrameNs = now;
  frame();
}

uint32_t environmentNumber(const char* name, uint32_t fallback) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == 0) return fallback;
  char* end = nullptr;
  const unsigned long n = std::strtoul(v, &end, 10);
  return end != nullptr && *end == 0 ? static_cast<uint32_t>(n) : fallback;
}

std::string report(int status) {
  std::string out;
  char line[256];
  auto add = [&](const char* format, auto... values) {
    std::snprintf(line, sizeof line, format, values...);
    out += line;
  };
  const int shipsFlown = pilot().ships[1].wasFlying ? 2 : 1;
  add("pilot report: seed %u, %d ship%s%s, reaction %d frames\n", pilot().seed, shipsFlown, shipsFlown == 2 ? "s" : "",
      pilot().still    ? ", standing still and firing"
      : pilot().novice ? ", novice"
                       : "",
      pilot().reaction);
  add("%-13s %5s %6s %5s %5s %5s %5s %6s\n", "progress", "lost", "bullet", "body", "mine", "beam", "other", "bombs");
  // The rows end with the boss's death: the fly-out after it is no fighting.
  const int32_t last =
      pilot().bossDieProgress >= 0 ? pilot().bossDieProgress : std::max(pilot().maxProgress, pilot().playStarts);
  for (int32_t from = pilot().playStarts; from <= last; from += kLinesPerRow) {
    std::map<std::string, int> n;
    int total = 0;
    for (const Loss& l : pilot().losses)
      if (l.progress >= from && l.progress < from + kLinesPerRow) {
        ++n[l.cause];
        ++total;
      }
    const auto bombed = std::count_if(pilot().bombsAt.begin(), pilot().bombsAt.end(),
                                      [from](int32_t at) { return at >= from && at < from + kLinesPerRow; });
    add("%5d-%-7d %5d %6d %5d %5d %5d %5d %6d\n", from, from + kLinesPerRow - 1, total, n["bullet"], n["body"],
        n["mine"], n["beam"], n["other"], static_cast<int>(bombed));
  }
  std::map<std::string, int> all;
  for (const Loss& l : pilot().losses) ++all[l.cause];
  add("ships lost: %zu (bullet %d, body %d, mine %d, beam %d, other %d)\n", pilot().losses.size(), all["bullet"],
      all["body"], all["mine"], all["beam"], all["other"]);
  if (!pilot().losses.empty()) {
    out += "each loss (progress cause ship):";
    for (const Loss& l : pilot().losses) add(" %d %s %d,", l.progress, l.cause.c_str(), l.ship);
    out.back() = '\n';
    const Loss& first = pilot().losses.front();
    add("first loss: progress %d, frame %lld, %.1f s\n", first.progress, static_cast<long long>(first.frame),
        first.seconds);
  } else {
    out += "first loss: never\n";
  }
  for (int p = 0; p < shipsFlown; ++p)
    add("ship %d: bombs used %d, continues %d, score %d\n", p + 1, pilot().ships[p].bombs, pilot().ships[p].continues,
        p == 0 ? p1Score : p2Score);
  if (pilot().bossAppearProgress >= 0) {
    add("boss appears: progress %d, frame %lld, %.1f s", pilot().bossAppearProgress,
        static_cast<long long>(pilot().bossAppearFrame), pilot().bossAppearSeconds);
    for (int p = 0; p < shipsFlown; ++p)
      add("; ship %d has %d ships (the flying one included) after %d continues", p + 1, pilot().livesAtBoss[p],
          pilot().continuesAtBoss[p]);
    out += "\n";
  } else {
    out += "boss appears: never\n";
  }
  if (pilot().bossDieProgress >= 0)
    add("boss dies: progress %d, frame %lld, %.1f s\n", pilot().bossDieProgress,
        static_cast<long long>(pilot().bossDieFrame), pilot().bossDieSeconds);
  else
    out += "boss dies: never\n";
  const char* outcome = stageCleared != 0                          ? "stage cleared"
                        : status == kExitRunLimit                  ? "run limit reached"
                        : status != 0                              ? "program failed"
                        : player1 == nullptr && player2 == nullptr ? "game over"
                                                                   : "ended";
  add("outcome: %s (status %d, furthest progress %d)\n", outcome, status, pilot().maxProgress);
  return out;
}

void atProgramEnd(int status) {
  const std::string text = report(status);
  std::fputs(text.c_str(), stdout);
  if (!pilot().reportPath.empty()) std::ofstream(pilot().reportPath) << text;
}

}  // namespace

void startPilot(Classifier classify, int32_t playStarts, Telegraph telegraph, int32_t bossFightY) {
  pilot().classify = classify;
  pilot().bossFightY = bossFightY;
  pilot().telegraph = telegraph;
  pilot().playStarts = playStarts;
  pilot().seed = environmentNumber("PILOT_SEED", 1);
  pilot().random.seed(pilot().seed);
  if (const char* path = std::getenv("PILOT_REPORT")) pilot().reportPath = path;
  pilot().still = environmentNumber("PILOT_STILL", 0) != 0;
  pilot().novice = environmentNumber("PILOT_NOVICE", 0) != 0;
  // The seed moves where each ship likes to wait, so runs differ as players do.
  pilot().reaction = pilot().novice ? std::uniform_int_distribution<int>(10, 13)(pilot().random)
                                    : std::uniform_int_distribution<int>(5, 8)(pilot().random);
  for (ShipState& s : pilot().ships) s.preferredY = std::uniform_int_distribution<int32_t>(135, 170)(pilot().random);
  readConfiguredKeys();
  pc::addTimedDevice({[] { return pilot().nextLook; }, look});
  pc::atEnd(atProgramEnd);
}
