// The scene description file: background, elements, perspective, lights,
// walk area and text colours; the element sprites.
#include <cstring>

#include "graphics/image.h"
#include "graphics/sprite.h"
#include "platform/bytes.h"
#include "scene/scene_local.h"

using namespace scene_internal;

namespace {

// Reads a little-endian 16-bit value, or 0 when fewer than two bytes lie at `at`.
uint16_t U16(const Bytes& b, size_t at) {
  return at + 1 < b.size() ? LoadLe16(b.data() + at) : 0;
}

// Type 8 and -8 pictures: the file converted into an allocation of
// (w x h rounded down to even) + extra bytes.
Bytes ConvertedPicture(std::string_view file, const char* name, int extra) {
  std::optional<Bytes> data = ChosenSceneFiles().Load(Archive::Scene, name);
  if (!data) {
    Report(Severity::Loud, file, "picture %s is missing", name);
    return {};
  }
  // The first two 16-bit fields are taken as width and height: 5 x 3 gives 15 pixels, rounded down
  // to 14, plus the extra bytes.
  size_t pixels = static_cast<size_t>(U16(*data, 0)) * U16(*data, 2);
  Bytes out((pixels & ~size_t{1}) + static_cast<size_t>(extra), 0);
  // A file that is no packed picture leaves the element blank.
  if (UnpackPBM(data->data(), data->size(), out.data(), out.size()) == kUnpackBadHeader) out.assign(out.size(), 0);
  return out;
}

class ElementReader {
 public:
  ElementReader(SceneTables& s, TextBuffer& t, std::string_view file) : s_(s), t_(t), file_(file) {}
  void ReadEntries(bool flx_rule);

 private:
  bool ReadEntry(bool flx_rule);
  void LoadImage(Element& e, bool flx_rule);

  SceneTables& s_;
  TextBuffer& t_;
  std::string_view file_;
};

void ElementReader::LoadImage(Element& e, bool flx_rule) {
  // Type -8 is loaded like type 8 but with its own extra size. It is then turned into type 16 and
  // marked converted, so it is drawn as a type 16.
  if (e.type == 8) {
    e.image = ConvertedPicture(file_, e.name, kType8Extra);
  } else if (e.type == -8) {
    e.image = ConvertedPicture(file_, e.name, kTypeMinus8Extra);
    e.type = 16;
    e.converted = 1;
  } else if (e.type == 16 && flx_rule && StartsWith(e.name, "FLX")) {
    if (s_.placeholder_count >= kMaxPlaceholders) {
      Report(Severity::Loud, file_, "more than %d FLX placeholders: %s has no picture", kMaxPlaceholders, e.name);
      return;
    }
    auto& slot = s_.placeholder[static_cast<size_t>(s_.placeholder_count++)];
    slot.fill(0);
    slot[0] = 4;  // width 4, height 1, the rest of the 14-byte header 0
    slot[2] = 1;
    e.placeholder = 1;
    e.picture = slot.data();
  } else if (e.type == 16) {
    e.image = LoadPicture(file_, e.name);
  }
}

// One entry; false when the section (or the data) has ended.
bool ElementReader::ReadEntry(bool flx_rule) {
  // A header or the end of the data ends the section, and the header token is consumed here.
  std::string_view name = NextToken(t_);
  if (name.empty() || name[0] == '[') return false;
  Element e;
  Store(e.name, name, file_);
  UpperCase(e.name);
  // A name that is the last token gets no fields and is stored with default values.
  if (t_.More()) {
    dscan(t_, e.type);
    LoadImage(e, flx_rule);
    dscan(t_, e.x);
    dscan(t_, e.y);
    fscan(t_, e.scale);
    fscan(t_, e.unused);
    for (Point16& c : e.corner) dscan(t_, c.x), dscan(t_, c.y);
    // A placeholder's corners are read from the text and then discarded.
    if (e.placeholder) for (Point16& c : e.corner) c = {};
  }
  // The refused element's fields have already been read, so reading goes on with the next entry.
  if (s_.element_count >= kMaxElements) {
    Report(Severity::Loud, file_, "more than %d elements: %s refused", kMaxElements, e.name);
    return t_.More();
  }
  Element& slot = s_.element[static_cast<size_t>(s_.element_count++)];
  slot = std::move(e);
  // The pointer is set after the move, so it refers to the stored element's own buffer. A
  // placeholder keeps its slot pointer.
  if (!slot.placeholder) slot.picture = slot.image.empty() ? nullptr : slot.image.data();
  return t_.More();
}

void ElementReader::ReadEntries(bool flx_rule) {
  while (t_.More()) {
    // A header ends the section: look without consuming it.
    int32_t at = t_.pos;
    // Peeks at the current character, so a header that begins here is left for FindS.
    if (t_.arr[at] == '[') return;
    if (!ReadEntry(flx_rule)) return;
  }
}

void ReadBackground(SceneTables& s, TextBuffer& t, std::string_view file) {
  // These are the defaults for a plain background. A name ending in '+' switches to the wide
  // canvas and reads an initial scroll.
  s.wide = 0;
  s.canvas_width = kScreenWidth;
  s.canvas_height = kScreenHeight;
  s.initial_scroll = 0;
  s.max_scroll = kMaxScroll;
  char name[kPathSize] = {};
  sscan(t, name);
  size_t n = std::strlen(name);
  if (n > 0 && name[n - 1] == '+') {
    name[n - 1] = 0;
    s.wide = 1;
    s.canvas_width = kWideCanvasWidth;
    uint16_t scroll = 0;
    wscan(t, scroll);
    // The scroll is clamped to kMaxScroll, or else rounded down to a multiple of 4, so 37 gives
    // 36.
    s.initial_scroll = scroll > kMaxScroll ? kMaxScroll : static_cast<uint16_t>(scroll & ~3u);
  }
  std::optional<Bytes> picture = ChosenSceneFiles().Load(Archive::Scene, name);
  if (!picture) Report(Severity::Loud, file, "background %s is missing", name);
  s.background = picture ? std::move(*picture) : Bytes{};
  if (s.wide) {
    // The background's first 16-bit field is taken as its width. The columns past the screen,
    // rounded down to a multiple of 4, give the scroll range: 130 gives 128 when within
    // kMaxScroll.
    int room = static_cast<int>(U16(s.background, 0)) - kScreenWidth;
    // A background narrower than the screen cannot scroll at all.
    s.max_scroll = static_cast<int16_t>(room > kMaxScroll ? kMaxScroll : (room < 0 ? 0 : room / 4 * 4));
  }
  CopyText(s.background_name, name);
}

void ReadPerspective(SceneTables& s, TextBuffer& t) {
  dscan(t, s.perspective.unused);
  dscan(t, s.perspective.horizon);
  dscan(t, s.perspective.reference);
  fscan(t, s.perspective.factor);
}

void ReadLights(SceneTables& s, TextBuffer& t, std::string_view file) {
  if (ReadPointPairs(t, s.light.data(), kMaxLights, s.light_count))
    Report(Severity::Loud, file, "more than %d light points: the rest are refused", kMaxLights);
}

void ReadWalkArea(SceneTables& s, TextBuffer& t, std::string_view file) {
  // A negative count reads no triangles. Triangles past kMaxWalkTriangles are still read and then
  // skipped.
  int16_t count = 0;
  dscan(t, count);
  if (count < 0) count = 0;
  if (count > kMaxWalkTriangles) {
    Report(Severity::Loud, file, "%d walk triangles: only %d are kept", count, kMaxWalkTriangles);
  }
  s.walk_count = 0;
  for (int i = 0; i < count && t.More(); ++i) {
    WalkTriangle w;
    for (Point16& p : w.p) dscan(t, p.x), dscan(t, p.y);
    if (i >= kMaxWalkTriangles) continue;
    auto lo = [](int16_t a, int16_t b) { return a < b ? a : b; };
    auto hi = [](int16_t a, int16_t b) { return a > b ? a : b; };
    // Gives the smallest and largest y of the three points. With y values 10, 50 and 30, the first
    // branch gives top 10 and bottom 50.
    if (w.p[0].y < w.p[1].y) {
      w.top = lo(w.p[0].y, w.p[2].y), w.bottom = hi(w.p[1].y, w.p[2].y);
    } else {
      w.top = lo(w.p[1].y, w.p[2].y), w.bottom = hi(w.p[0].y, w.p[2].y);
    }
    s.walk[static_cast<size_t>(s.walk_count++)] = w;
  }
}

}  // namespace

namespace scene_internal {

// The [grafiki] section is required, and its absence is fatal. The other sections are optional,
// and each is read only when FindS finds its header.
void ParseElements(SceneTables& s, std::span<const uint8_t> text, std::string_view file) {
  s.placeholder_count = 0;
  s.element_count = 0;
  TextBuffer t(text);
  char header[32] = "[grafiki]";
  if (!FindS(t, header))
    Fatal(FatalKind::Close, Format("NO [graphisc] SECTION %.*s\n", static_cast<int>(file.size()), file.data()));
  ReadBackground(s, t, file);
  ElementReader reader(s, t, file);
  reader.ReadEntries(true);
  if (std::strcpy(header, "[elementy]"); FindS(t, header)) reader.ReadEntries(false);
  if (std::strcpy(header, "[perspektywa]"); FindS(t, header)) ReadPerspective(s, t);
  if (std::strcpy(header, "[swiatlo]"); FindS(t, header)) ReadLights(s, t, file);
  if (std::strcpy(header, "[obszar_chodu]"); FindS(t, header)) ReadWalkArea(s, t, file);
  if (std::strcpy(header, "[kolor_liter]"); FindS(t, header))
    for (uint16_t& c : s.text_colour) wscan(t, c);
}

}  // namespace scene_internal

// Only the count is reset; DelElements also clears the used slots.
void InitElements() { Scene().element_count = 0; }

void DelElements() {
  SceneTables& s = Scene();
  for (int i = 0; i < s.element_count; ++i) s.element[static_cast<size_t>(i)] = Element{};
  s.element_count = 0;
}

void LoadElements(const char* sname) {
  DelElements();
  SceneTables& s = Scene();
  s.placeholder_count = 0;
  std::optional<Bytes> text = LoadText(Archive::Scene, sname);
  // Unlike the other loaders, a missing or empty scene description stops the program through
  // Fatal.
  if (!text || text->empty()) Fatal(FatalKind::Close, Format("Error dlugosci: %s \n", sname));
  ParseElements(s, *text, sname);
}

void NewMainSprites() {
  SceneTables& s = Scene();
  for (int i = 0; i < s.element_count; ++i) {
    Element& e = s.element[static_cast<size_t>(i)];
    // Type 16 elements are added unscaled, and the others at their own scale. An element with no
    // picture keeps -1 in both sprite fields.
    e.main_sprite = -1;
    if (e.picture)  // an element of an unknown type has no picture and is not drawn
      e.main_sprite = static_cast<int16_t>(
          AddSprite(e.picture, i, e.type == 16 ? kUnscaledMark : e.scale, 0, 0, s.canvas_width, s.canvas_height, 0));
    e.current_sprite = e.main_sprite;
  }
}

void DelMainSprites() {
  SceneTables& s = Scene();
  for (int i = 0; i < s.element_count; ++i) {
    Element& e = s.element[static_cast<size_t>(i)];
    // Only sprites that were added are deleted, and -1 then marks each element's sprite as
    // removed.
    if (e.main_sprite >= 0) DelSprite(e.main_sprite);
    e.main_sprite = -1;
  }
}
