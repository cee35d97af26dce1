// rdkit walk: the path finder on a scene of an installation, for game makers.
//   rdkit walk path --data ROOT SCENE X1 Y1 X2 Y2 [--raw]   the path as JSON
//   rdkit walk point --data ROOT SCENE X Y                   triangle and section of a point
//   rdkit walk draw --data ROOT SCENE OUT.png [X1 Y1 X2 Y2]  the geometry over the background
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/walk/walk.h"
#include "command.h"
#include "graphics/screenshot.h"
#include "platform/bytes.h"
#include "scene/scene.h"
#include "scene_tool.h"

namespace rdkit {
namespace {

struct WalkArgs {
  std::string root, scene, out;
  std::vector<int> coords;
  bool raw = false;
};

void BringUpScene(const WalkArgs& a) {
  std::vector<scene_tool::Finding> found;
  try {
    scene_tool::BringUp(a.root, a.scene, found);
  } catch (const scene_tool::SceneStop& stop) {
    scene_tool::CloseInstallation();
    throw ToolError(a.scene + ": " + stop.what());
  }
  ResetWalk();
}

POS At(const std::vector<int>& c, size_t i) {
  auto v = [&](size_t k) { return static_cast<int16_t>(std::clamp(c[k], -32768, 32767)); };
  return {v(i), v(i + 1)};
}

// The corrected path (or the raw search result) from (x1, y1) to (x2, y2).
void RunPath(const WalkArgs& a) {
  BringUpScene(a);
  bool found = FindWay(At(a.coords, 0), At(a.coords, 2));
  if (found && !a.raw) CorrectTrace(0);
  std::string out = std::string("{\"found\": ") + (found ? "true" : "false") + ", \"points\": [";
  for (int i = 0; i < Trace().count; ++i) {
    POS p = Trace().point[static_cast<size_t>(i)];
    out += (i ? ", [" : "[") + std::to_string(p.x) + ", " + std::to_string(p.y) + "]";
  }
  out += "], \"steps\": " + std::to_string(LastSearch().steps) +
         ", \"limited\": " + (LastSearch().limited ? "true" : "false") + "}\n";
  std::fputs(out.c_str(), stdout);
  scene_tool::CloseInstallation();
}

void RunPoint(const WalkArgs& a) {
  BringUpScene(a);
  POS p = At(a.coords, 0);
  int t = InWalkArea(p.x, p.y) - 1;
  int16_t s = -1;
  PointInAnySecArea(p.x, p.y, &s);
  auto num = [](int v) { return v < 0 ? std::string("null") : std::to_string(v); };
  std::printf("{\"triangle\": %s, \"section\": %s}\n", num(t).c_str(), num(s).c_str());
  scene_tool::CloseInstallation();
}

// A 5-6-5 canvas the size of the background (640 x 480 without one).
struct Canvas {
  int w = kScreenWidth, h = kScreenHeight;
  std::vector<uint16_t> px;

  void Plot(int x, int y, uint16_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = c;
  }
  void Line(int x0, int y0, int x1, int y1, uint16_t c) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    for (int err = dx + dy, n = 0; n < 200000; ++n) {
      Plot(x0, y0, c);
      if (x0 == x1 && y0 == y1) break;
      int e2 = 2 * err;
      if (e2 >= dy) err += dy, x0 += sx;
      if (e2 <= dx) err += dx, y0 += sy;
    }
  }
};

// The background at the top left of a canvas at least the scene's size.
Canvas Background() {
  const SceneTables& s = Scene();
  const Bytes& b = s.background;
  int bw = 0, bh = 0;
  if (b.size() >= 4) bw = LoadLe16(b.data()), bh = LoadLe16(b.data() + 2);
  if (b.size() < 4 + static_cast<size_t>(bw) * static_cast<size_t>(bh) * 2) bw = bh = 0;
  Canvas c;
  c.w = std::max<int>({bw, s.canvas_width, kScreenWidth});
  c.h = std::max<int>({bh, s.canvas_height, kScreenHeight});
  c.px.assign(static_cast<size_t>(c.w) * static_cast<size_t>(c.h), 0);
  for (int y = 0; y < bh; ++y)
    for (int x = 0; x < bw; ++x) {
      size_t i = 4 + 2 * (static_cast<size_t>(y) * static_cast<size_t>(bw) + static_cast<size_t>(x));
      c.Plot(x, y, LoadLe16(b.data() + i));
    }
  return c;
}

constexpr uint16_t kTriangleColour = 0x07E0;  // green
constexpr uint16_t kSectionColour = 0xF800;   // red: blocks walks
constexpr uint16_t kOutlineColour = 0x7BEF;   // grey: an outline that does not block
constexpr uint16_t kPathColour = 0xFFE0;      // yellow

void DrawGeometry(Canvas& c) {
  const SceneTables& s = Scene();
  for (int i = 0; i < s.walk_count; ++i) {
    const WalkTriangle& t = s.walk[static_cast<size_t>(i)];
    for (int k = 0; k < 3; ++k)
      c.Line(t.p[k].x, t.p[k].y, t.p[(k + 1) % 3].x, t.p[(k + 1) % 3].y, kTriangleColour);
  }
  for (int i = 0; i < s.element_count; ++i) {
    const Element& e = s.element[static_cast<size_t>(i)];
    if (e.placeholder) continue;
    uint16_t colour = SectionEnabled(i) ? kSectionColour : kOutlineColour;
    for (int k = 0; k < 4; ++k)
      c.Line(e.x + e.corner[k].x, e.y + e.corner[k].y, e.x + e.corner[(k + 1) % 4].x, e.y + e.corner[(k + 1) % 4].y,
             colour);
  }
}

void RunDraw(const WalkArgs& a) {
  if (!a.coords.empty() && a.coords.size() != 4) throw ToolError("walk draw: give no path or X1 Y1 X2 Y2");
  BringUpScene(a);
  Canvas c = Background();
  DrawGeometry(c);
  if (a.coords.size() == 4 && FindWay(At(a.coords, 0), At(a.coords, 2))) {
    CorrectTrace(0);
    for (int i = 0; i + 1 < Trace().count; ++i) {
      POS p = Trace().point[static_cast<size_t>(i)], q = Trace().point[static_cast<size_t>(i + 1)];
      c.Line(p.x, p.y, q.x, q.y, kPathColour);
    }
  }
  scene_tool::CloseInstallation();
  std::string error;
  if (!WritePng(a.out, PngPixels{c.px.data(), c.w, c.h, c.w, false, false}, error)) throw ToolError(error);
}

void AddCommon(CLI::App* cmd, WalkArgs& a) {
  cmd->add_option("--data", a.root, "installation folder")->required();
  cmd->add_option("SCENE", a.scene, "scene file name (SC001.CCG)")->required();
}

void AddWalkCommands(CLI::App& app) {
  auto a = std::make_shared<WalkArgs>();
  CLI::App* walk = app.add_subcommand("walk", "Find paths and test points in a scene's walk area");
  walk->require_subcommand(1);

  CLI::App* path = walk->add_subcommand("path", "Print the path between two points as JSON");
  AddCommon(path, *a);
  path->add_option("X1 Y1 X2 Y2", a->coords, "start and target")->required()->expected(4);
  path->add_flag("--raw", a->raw, "the search result without the correction around sections");
  path->callback([a] { RunPath(*a); });

  CLI::App* point = walk->add_subcommand("point", "Print the triangle and section holding a point");
  AddCommon(point, *a);
  point->add_option("X Y", a->coords, "the point")->required()->expected(2);
  point->callback([a] { RunPoint(*a); });

  CLI::App* draw = walk->add_subcommand("draw", "Draw triangles, sections and a path over the background");
  AddCommon(draw, *a);
  draw->add_option("OUT", a->out, "PNG file to write")->required();
  draw->add_option("X1 Y1 X2 Y2", a->coords, "a path to draw")->expected(4);
  draw->callback([a] { RunDraw(*a); });
}

}  // namespace

RDKIT_COMMAND(AddWalkCommands);

}  // namespace rdkit
