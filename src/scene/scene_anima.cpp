// The anima file: element animations, frame sequences, shadow point lists.
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "scene/scene_local.h"

using namespace scene_internal;

namespace {

void ReadSequence(SceneTables& s, Anima& a, TextBuffer& t, std::string_view file) {
  int seq = a.sequence_count;
  bool kept = seq < kMaxSequences;
  if (!kept) Report(Severity::Loud, file, "%s: more than %d REC sequences: sequence %d refused", a.name, kMaxSequences, seq);
  for (std::string_view tok = NextToken(t); !tok.empty() && tok != "END"; tok = NextToken(t)) {
    if (!kept) continue;
    int16_t& length = a.sequence_length[static_cast<size_t>(seq)];
    int16_t value = DecimalValue(tok);
    if (length == 0 && value < 0) value = static_cast<int16_t>(-value);
    a.sequence[static_cast<size_t>(seq)][static_cast<size_t>(length)] = value;
    if (++length >= kSequenceSlots) Fatal(FatalKind::Close, Format("Too many positions in %d REC section\n", seq));
  }
  ++a.sequence_count;
  (void)s;
}

void ReadFrame(Anima& a, std::string_view name, TextBuffer& t, std::string_view file) {
  char image[kPathSize];
  CopyText(image, name);
  Bytes picture = LoadPicture(file, image);
  Point16 at;
  dscan(t, at.x);
  dscan(t, at.y);
  if (a.frame_count >= kMaxAnimaFrames) {
    Report(Severity::Loud, file, "%s: more than %d frames: %s refused", a.name, kMaxAnimaFrames, image);
    return;
  }
  a.frames.resize(static_cast<size_t>(a.frame_count) + 1);
  a.frames[static_cast<size_t>(a.frame_count)] = std::move(picture);
  a.offset[static_cast<size_t>(a.frame_count)] = at;
  ++a.frame_count;
}

// An element's section, into the next anima entry.
void LoadSekcInto(SceneTables& s, int i, TextBuffer& t, std::string_view file) {
  Element& e = s.element[static_cast<size_t>(i)];
  if (s.anima_count >= kMaxAnimas) {
    Report(Severity::Loud, file, "more than %d animas: %s refused", kMaxAnimas, e.name);
    return;
  }
  e.has_anima = 1;
  Anima& a = s.anima[static_cast<size_t>(s.anima_count)];
  a = Anima{};
  a.frame0 = e.picture;
  a.frames.resize(1);
  a.frame_count = 1;
  CopyText(a.name, e.name);
  a.sprite = e.current_sprite;
  a.state = 3;
  a.element = static_cast<int16_t>(i);
  a.type = e.type;
  a.converted = e.converted;
  a.event_slot = -1;
  a.flx = StartsWith(e.name, "FLX") ? 1 : 0;
  dscan(t, a.buffered);
  if (a.buffered < 0) {
    Report(Severity::Loud, file, "%s: buffered frame count %d taken as 0", a.name, a.buffered);
    a.buffered = 0;
  }
  a.frame_buffer.assign(static_cast<size_t>(a.buffered) * kFrameBufferUnit + 2, 0);
  for (std::string_view tok = NextToken(t); !tok.empty() && tok[0] != '['; tok = NextToken(t)) {
    if (tok == "REC") {
      ReadSequence(s, a, t, file);
    } else {
      ReadFrame(a, tok, t, file);
    }
  }
  ++s.anima_count;
}

void LoadSekcShadInto(SceneTables& s, int i, TextBuffer& t, std::string_view file) {
  int index = s.anima_count + s.shadow_count;
  if (index >= kMaxAnimas) {
    Report(Severity::Loud, file, "more than %d animas and shadows: SHAD%d refused", kMaxAnimas, i);
    return;
  }
  Anima& a = s.anima[static_cast<size_t>(index)];
  a = Anima{};
  std::snprintf(a.name, sizeof a.name, "SHAD%d", i);
  if (ReadPointPairs(t, a.offset.data(), kMaxAnimaFrames, a.frame_count))
    Report(Severity::Loud, file, "SHAD%d: more than %d points: the rest are refused", i, kMaxAnimaFrames);
  ++s.shadow_count;
}

// FindS for many headers over one text: the first occurrence of every
// bracketed token, upper-cased, found in one pass instead of one per header.
class SectionIndex {
 public:
  explicit SectionIndex(TextBuffer& t) {
    t.pos = 0;
    for (std::string_view tok = NextToken(t); !tok.empty(); tok = NextToken(t)) {
      if (tok[0] != '[') continue;
      std::string key(tok);
      UpperCase(key.data());
      after_.emplace(std::move(key), t.pos);
    }
  }
  // As FindS: true when the header is there with data following it; the
  // position then rests on the section's first token.
  bool Find(TextBuffer& t, char* header) {
    UpperCase(header);
    auto it = after_.find(header);
    t.pos = it == after_.end() ? t.len : it->second;
    return it != after_.end() && t.More();
  }

 private:
  std::unordered_map<std::string, int32_t> after_;
};

}  // namespace

namespace scene_internal {

void ParseAnima(SceneTables& s, std::span<const uint8_t> text, std::string_view file) {
  s.anima_count = 0;
  s.shadow_count = 0;
  TextBuffer t(text);
  SectionIndex sections(t);
  for (int i = 0; i < s.element_count; ++i) {
    char header[kElementNameSize + 2];
    std::snprintf(header, sizeof header, "[%s]", s.element[static_cast<size_t>(i)].name);
    if (sections.Find(t, header)) LoadSekcInto(s, i, t, file);
  }
  for (int i = 0; i < kShadowSections; ++i) {
    char header[8];
    std::snprintf(header, sizeof header, "[SHAD%d]", i);
    if (sections.Find(t, header)) LoadSekcShadInto(s, i, t, file);
  }
}

}  // namespace scene_internal

void InitAnima() {
  SceneTables& s = Scene();
  for (Anima& a : s.anima) a = Anima{};
  s.anima_count = 0;
}

void DelAnima() {
  SceneTables& s = Scene();
  for (int i = 0; i < s.anima_count + s.shadow_count && i < kMaxAnimas; ++i) s.anima[static_cast<size_t>(i)] = Anima{};
  s.anima_count = 0;
}

void LoadAnima(const char* name) {
  DelAnima();
  SceneTables& s = Scene();
  s.shadow_count = 0;
  std::optional<Bytes> text = LoadText(Archive::Scene, name);
  if (text && !text->empty()) ParseAnima(s, *text, name);
}
