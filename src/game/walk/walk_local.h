#pragma once
// What the walk files share: triangle and section geometry in scene
// coordinates, the detour buffer and the path editing calls.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/walk/walk.h"

namespace walk_internal {

inline constexpr uint8_t kNoHops = 255;

// A point in wide coordinates (section corners are element position + offset).
struct WPoint {
  int32_t x = 0;
  int32_t y = 0;
};

// A walk triangle with its vertices ordered by X (vertex 0 leftmost, vertex 2
// rightmost) and its vertical range.
struct Tri {
  POS v[3];
  int16_t top = 0, bottom = 0;
  int16_t left = 0, right = 0;
};

// Twice the signed area of a, b, p: which side of line ab p lies on. Taken
// in 64 bits, so any 16-bit coordinate of a file is safe.
inline int64_t Orient(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t px, int64_t py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Walk triangle i of the scene, normalised.
Tri TriangleAt(int i);
int TriangleCount();
// True when the point lies in the closed triangle (its edges count as inside).
bool InTriangle(const Tri& t, int x, int y);

// Corner k (0..3) and the centre of section idx in scene coordinates.
WPoint SectionCorner(int idx, int k);
WPoint SectionCentre(int idx);
int SectionCount();

// A value kept within the signed 16-bit range of a path point.
int16_t Clamp16(int64_t v);
POS ToPos(int64_t x, int64_t y);

// The detour buffer (filled by the detour builders, spliced into the path).
struct DetourBuffer {
  std::array<POS, kMaxDetourPoints> point{};
  int16_t count = 0;
};

// A set of walk triangles, one bit per triangle index.
struct TriSet {
  static constexpr int kWords = (kMaxWalkTriangles + 63) / 64;
  std::array<uint64_t, kWords> w{};

  bool Has(int t) const { return (w[static_cast<size_t>(t >> 6)] >> (t & 63)) & 1; }
  void Set(int t) { w[static_cast<size_t>(t >> 6)] |= uint64_t{1} << (t & 63); }
  void Clear(int t) { w[static_cast<size_t>(t >> 6)] &= ~(uint64_t{1} << (t & 63)); }
  bool Any() const {
    for (uint64_t x : w)
      if (x) return true;
    return false;
  }
  // The members not in `other`.
  TriSet Minus(const TriSet& other) const {
    TriSet r;
    for (size_t i = 0; i < w.size(); ++i) r.w[i] = w[i] & ~other.w[i];
    return r;
  }
  bool Meets(const TriSet& other) const {
    for (size_t i = 0; i < w.size(); ++i)
      if (w[i] & other.w[i]) return true;
    return false;
  }
  // The first member at or after t, or -1.
  int Next(int t) const {
    for (size_t i = static_cast<size_t>(t >> 6); i < w.size(); ++i) {
      uint64_t x = i == static_cast<size_t>(t >> 6) ? w[i] & (~uint64_t{0} << (t & 63)) : w[i];
      if (x) return static_cast<int>(i * 64) + __builtin_ctzll(x);
    }
    return -1;
  }
  void Add(const TriSet& other) {
    for (size_t i = 0; i < w.size(); ++i) w[i] |= other.w[i];
  }
  // Calls f(t) for every member in increasing order.
  template <typename F>
  void ForEach(F f) const {
    for (size_t i = 0; i < w.size(); ++i)
      for (uint64_t x = w[i]; x; x &= x - 1) f(static_cast<int>(i * 64) + __builtin_ctzll(x));
  }
};

// The candidate points of one triangle pair (merged, in collecting order),
// as indices into the mesh's nodes.
struct PairCandidates {
  int16_t other = 0;
  int16_t count = 0;
  std::array<int16_t, kMaxPairCandidates> node{};
};

// A grid over the walk triangles' box: each cell lists, in index order, the
// triangles whose boxes overlap it, so a point is tested against a few.
struct CellGrid {
  int x0 = 0, y0 = 0, shift = 0, cols = 0, rows = 0;
  std::vector<uint32_t> start;  // cell c's triangles are tris[start[c] .. start[c + 1])
  std::vector<int16_t> tris;
};

// What the search works out once per walk table (per scene: rebuilt
// whenever the table differs).
struct Mesh {
  std::array<WalkTriangle, kMaxWalkTriangles> source{};
  int count = -1;
  uint32_t serial = 0;  // differs for every preparation (0: none)
  std::vector<Tri> tri;
  CellGrid grid;
  std::vector<std::vector<PairCandidates>> pairs;  // per triangle t: every u with candidates
  std::vector<POS> nodes;                          // every distinct candidate point
  std::vector<TriSet> node_tris;                   // per node: the triangles holding it
  std::vector<std::vector<int>> tri_nodes;         // per triangle: the nodes it holds
  // Per triangle: the nodes a leg from one of its points may go to (those it
  // holds, and its pairs' candidates, as the search moves), each once.
  std::vector<std::vector<int>> tri_moves;
  // Per triangle: the others within 3 pixels of it (where a line leaving it
  // goes on).
  std::vector<std::vector<int16_t>> touching;
  // Per triangle and side k (vertex k to vertex k + 1): the touching
  // triangles within 3 pixels of that side.
  std::vector<std::array<std::vector<int16_t>, 3>> beyond;
  // The fewest search steps from triangle t to a point in triangle u, at
  // [u * count + t] (kNoHops: none; 0 for u = t). A step from a point in t
  // leads to a point held by a triangle within 3 pixels of t or holding one of
  // t's pairs' candidate points; ignoring which triangles a branch has
  // visited, these counts never exceed a real branch's.
  std::vector<uint8_t> hops;
  // Per triangle: its group of triangles whose boxes, widened by 2 pixels,
  // overlap in a chain. A search never leaves its group (candidate points are
  // truncated by less than a pixel), so start and target in different groups
  // need no search.
  std::vector<int> group;
};

// The prepared walk table of the scene's current triangles.
const Mesh& PreparedMesh();
// Forgets the prepared walk table (scene end).
void ForgetMesh();
// 1 + the index of the first triangle at or after `start` holding (x, y), or 0.
int FirstHolding(const Mesh& m, int x, int y, int start = 0);
// The triangles of the mesh holding point p.
TriSet HoldingSet(const Mesh& m, POS p);

// The shortest way from p to q through candidate points, each leg inside one
// triangle, of at most kSearchStackSize points (shortest by the legs' true
// lengths): its length as the search counts it (the sum of TruncatedDistance), or -1 when
// there is none.
int GraphWay(const Mesh& m, POS p, POS q, std::vector<POS>& way);
// Forgets the fallback's table of ways and its buffers (scene end).
void ForgetWays();

// Forgets the prepared walk table and the last search report.
void ResetSearch();

// LineInWalkArea on the prepared walk table `m`.
bool LineWalkable(const Mesh& m, int x1, int y1, int x2, int y2);

// A crossing of a path segment with a section side.
struct SectionHit {
  int section = -1;
  int side = -1;
  POS point{};  // the crossing itself
};
// FirstSectionCrossed: the crossing of segment ip with a section side nearest to
// point ip (ignoring section `ignore`), and the entry point moved back from it.
std::optional<SectionHit> FirstSectionCrossed(int ip, int ignore, POS& entry);  // Trace_koliduje
// FindSectionExit: from segment `ip` on, the first crossing of the
// path with a side of the hit's section other than the entry; the exit
// segment goes to `segment` and the leaving point to `leave`.
bool FindSectionExit(int ip, const SectionHit& hit, int& segment, int& side, POS& leave);  // szukaj_wyjscia_z_obszaru
// DetourAroundSection: the shorter detour around the section from the
// entry side to the exit side (the left one on a tie), into `d`.
// rob_trase_wokol_obszaru
void DetourAroundSection(const SectionHit& hit, int exit_side, POS entry, POS leave, DetourBuffer& d);
// NearestSectionExit: the point 5 pixels outside the nearest side of section s.
POS NearestSectionExit(POS p, int s);  // szukaj_najkr_wyjscia_z_obszaru

// Removes point idx of the path.
void DropTracePoint(int idx);  // wyrzuc_punkt
// Removes points ip to ik of the path (nothing when ik < ip).
void ShortenTrace(int ip, int ik);  // redukuj_trase
// Inserts the detour buffer after point idx (-1: at the front); false when the
// path has no room for it (the path is then unchanged).
bool CorrectTraceAfter(int idx, const DetourBuffer& d);  // koryguj_trase_za
// Inserts one point at position idx; false when the path is full.
bool InsertPoint(int idx, POS p);

}  // namespace walk_internal
