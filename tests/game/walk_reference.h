#pragma once
// A plain full path search, kept for comparison: the game's depth-first
// search written straight from its rules, with no step bound, no prepared
// candidates and every repeated call kept. Only its own call count limits it
// (so that a test can skip a mesh it would take too long on).
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

#include "game/walk/walk.h"

namespace walk_test {

class ReferenceSearch {
 public:
  explicit ReferenceSearch(std::vector<std::array<POS, 3>> tris) : tri_(std::move(tris)) {
    for (auto& t : tri_) std::stable_sort(t.begin(), t.end(), [](POS a, POS b) { return a.x < b.x; });
    visited_.assign(tri_.size(), 0);
  }

  // Fills path; false when none. gave_up: the call budget ran out. With step
  // counts (a step is a triangle searched from a point), cut: the search reached
  // them and stopped there.
  bool Run(POS p, POS q, long budget = 3'000'000, long cap = LONG_MAX / 2, long after_path = LONG_MAX / 2) {
    budget_ = budget;
    cap_ = cap, after_ = after_path;
    path.clear();
    target_ = q;
    if (!Walkable(q)) return false;
    From(p);
    if (Walkable(p)) {
      target_ = p;
      int before = best_;
      From(q);
      if (best_ < before) std::reverse(path.begin(), path.end());
    }
    return !path.empty();
  }

  std::vector<POS> path;
  bool gave_up = false;
  bool cut = false;

 private:
  static long long Or(POS a, POS b, POS p) {
    return (long long)(b.x - a.x) * (p.y - a.y) - (long long)(b.y - a.y) * (p.x - a.x);
  }
  bool In(size_t t, POS p) const {
    const auto& v = tri_[t];
    int minx = v[0].x, maxx = v[0].x, miny = v[0].y, maxy = v[0].y;
    for (POS c : v) minx = std::min<int>(minx, c.x), maxx = std::max<int>(maxx, c.x),
                    miny = std::min<int>(miny, c.y), maxy = std::max<int>(maxy, c.y);
    if (p.x < minx || p.x > maxx || p.y < miny || p.y > maxy) return false;
    long long a = Or(v[0], v[1], p), b = Or(v[1], v[2], p), c = Or(v[2], v[0], p);
    return !((a < 0 || b < 0 || c < 0) && (a > 0 || b > 0 || c > 0));
  }
  bool Walkable(POS p) const {
    for (size_t t = 0; t < tri_.size(); ++t)
      if (In(t, p)) return true;
    return false;
  }
  int WayLen() const {
    int l = 0;
    for (size_t i = 1; i < stack_.size(); ++i) l += TruncatedDistance(stack_[i - 1], stack_[i]);
    return l;
  }
  // A path is kept only when shorter than the best.
  void Save() {
    if (WayLen() >= best_) return;
    path = stack_;
    best_ = WayLen();
    if (found_++ == 0) first_ = steps_;
  }
  long Limit() const { return found_ == 0 ? cap_ : first_ + after_; }
  // Sort: pull toward the mean, drop near ones, then bubble by distance.
  std::vector<POS> Sort(std::vector<POS> pt, POS p) const {
    long sx = 0, sy = 0;
    int n = static_cast<int>(pt.size());
    for (POS c : pt) sx += c.x, sy += c.y;
    std::vector<POS> kept;
    for (POS c : pt) {
      POS m{static_cast<int16_t>((sx + 20L * c.x) / (n + 20)), static_cast<int16_t>((sy + 20L * c.y) / (n + 20))};
      bool near = false;
      for (POS k : kept) near = near || std::hypot(m.x - k.x, m.y - k.y) <= 2.0;
      if (!near) kept.push_back(m);
    }
    auto d = [&](POS c) { return std::hypot(c.x - p.x, c.y - p.y); };
    for (bool swapped = true; swapped;) {
      swapped = false;
      for (size_t i = 0; i + 1 < kept.size(); ++i)
        if (d(kept[i]) > d(kept[i + 1])) std::swap(kept[i], kept[i + 1]), swapped = true;
    }
    return kept;
  }
  std::vector<POS> Candidates(size_t t, size_t u) const {
    std::vector<POS> c;
    for (POS v : tri_[u]) if (In(t, v)) c.push_back(v);
    for (POS v : tri_[t]) if (In(u, v)) c.push_back(v);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        if (auto x = Cross(tri_[t][i], tri_[t][(i + 1) % 3], tri_[u][j], tri_[u][(j + 1) % 3])) c.push_back(*x);
    return c;
  }
  void From(POS from) {
    if (stack_.size() >= 100 || cut) return;
    if (--budget_ < 0) {
      gave_up = true;
      return;
    }
    stack_.push_back(from);
    if (WayLen() + TruncatedDistance(from, target_) < best_) {
      for (size_t t = 0; t < tri_.size() && !cut; ++t) {
        if (visited_[t] || !In(t, from)) continue;
        if (steps_ >= Limit()) {
          cut = true;
          break;
        }
        ++steps_;
        visited_[t] = 1;
        if (In(t, target_)) {
          stack_.push_back(target_);
          Save();
          stack_.pop_back();
          visited_[t] = 0;
          break;
        }
        for (int k = 0; k < 3; ++k)
          if (auto c = Cross(from, target_, tri_[t][k], tri_[t][(k + 1) % 3]))
            for (size_t u = 0; u < tri_.size(); ++u)
              if (!visited_[u] && In(u, *c)) From(*c);
        for (size_t u = 0; u < tri_.size(); ++u) {
          if (u == t || visited_[u]) continue;
          auto c = Candidates(t, u);
          if (!c.empty())
            for (POS x : Sort(c, from)) From(x);
        }
        visited_[t] = 0;
      }
    }
    stack_.pop_back();
  }

  std::vector<std::array<POS, 3>> tri_;
  std::vector<uint8_t> visited_;
  std::vector<POS> stack_;
  POS target_{};
  int best_ = 32767;
  long budget_ = 0;
  long cap_ = 0, after_ = 0, steps_ = 0, first_ = 0;
  int found_ = 0;
};

}  // namespace walk_test
