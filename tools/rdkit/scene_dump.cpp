// rdkit scene dump: the scene's tables as the engine made them, as JSON.
// Slots of a line record that its command does not set print as null.
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "command.h"
#include "scene/scene.h"
#include "scene_tool.h"

namespace rdkit::scene_tool {
namespace {

// A minimal JSON writer: values go after a key or into an array, commas and
// indentation are handled here.
class Json {
 public:
  void Open(char bracket) {
    Separate();
    out_ += bracket;
    first_ = true;
    ++depth_;
  }
  void Close(char bracket) {
    --depth_;
    if (!first_) Newline();
    out_ += bracket;
    first_ = false;
  }
  Json& Key(const char* key) {
    Separate();
    String(key);
    out_ += ": ";
    after_key_ = true;
    return *this;
  }
  void Int(long v) { Value(std::to_string(v)); }
  void Float(float v) {
    if (!std::isfinite(v)) return Null();
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    Value(text);
  }
  void Null() { Value("null"); }
  void Text(std::string_view s) {
    Separate();
    String(s);
  }
  void Point(Point16 p) {
    Open('[');
    Int(p.x), Int(p.y);
    Close(']');
  }
  // An array holding one object for each index from `first` to `end` - 1;
  // `fill` writes the members of object `i`.
  template <class Fill>
  void Records(const char* key, int first, int end, Fill fill) {
    Key(key).Open('[');
    for (int i = first; i < end; ++i) {
      Open('{');
      fill(i);
      Close('}');
    }
    Close(']');
  }
  const std::string& str() const { return out_; }

 private:
  void Value(const std::string& v) {
    Separate();
    out_ += v;
  }
  void Separate() {
    if (after_key_) {
      after_key_ = false;
      first_ = false;
      return;
    }
    if (!first_) out_ += ',';
    if (depth_ > 0) Newline();
    first_ = false;
  }
  void Newline() {
    out_ += '\n';
    out_.append(static_cast<size_t>(depth_) * 2, ' ');
  }
  void String(std::string_view s) {
    out_ += '"';
    for (unsigned char c : s) {
      if (c == '"' || c == '\\') {
        out_ += '\\';
        out_ += static_cast<char>(c);
      } else if (c < 0x20 || c >= 0x7F) {  // scene texts are not UTF-8: bytes as code points
        char esc[8];
        std::snprintf(esc, sizeof esc, "\\u%04x", c);
        out_ += esc;
      } else {
        out_ += static_cast<char>(c);
      }
    }
    out_ += '"';
  }
  std::string out_;
  bool first_ = true;
  bool after_key_ = false;
  int depth_ = 0;
};

void SceneValues(Json& j, const SceneTables& s) {
  j.Key("scene").Open('{');
  j.Key("name").Text(s.scene_name);
  j.Key("number").Int(s.scene_number);
  j.Key("group").Int(s.global_group);
  j.Key("group_flag").Int(s.group_flag);
  j.Key("wide").Int(s.wide);
  j.Key("canvas_width").Int(s.canvas_width);
  j.Key("initial_scroll").Int(s.initial_scroll);
  j.Key("max_scroll").Int(s.max_scroll);
  j.Key("background").Text(s.background_name);
  j.Close('}');
  j.Key("perspective").Open('{');
  j.Key("horizon").Int(s.perspective.horizon);
  j.Key("reference").Int(s.perspective.reference);
  j.Key("factor").Float(s.perspective.factor);
  j.Close('}');
  j.Key("lights").Open('[');
  for (int i = 0; i < s.light_count; ++i) j.Point(s.light[i]);
  j.Close(']');
  j.Records("walk", 0, s.walk_count, [&](int i) {
    j.Key("points").Open('[');
    for (Point16 p : s.walk[i].p) j.Point(p);
    j.Close(']');
    j.Key("top").Int(s.walk[i].top);
    j.Key("bottom").Int(s.walk[i].bottom);
  });
  j.Key("text_colours").Open('[');
  for (uint16_t c : s.text_colour) j.Int(c);
  j.Close(']');
}

void Elements(Json& j, const SceneTables& s) {
  j.Records("elements", 0, s.element_count, [&](int i) {
    const Element& e = s.element[i];
    j.Key("name").Text(e.name);
    j.Key("type").Int(e.type);
    j.Key("x").Int(e.x);
    j.Key("y").Int(e.y);
    j.Key("scale").Float(e.scale);
    j.Key("corners").Open('[');
    for (Point16 c : e.corner) j.Point(c);
    j.Close(']');
    j.Key("centre").Point(e.centre);
    j.Key("convex").Int(e.convex);
    j.Key("placeholder").Int(e.placeholder);
    j.Key("converted").Int(e.converted);
    j.Key("has_anima").Int(e.has_anima);
    j.Key("picture_bytes").Int(static_cast<long>(e.image.size()));
  });
}

void Animas(Json& j, const SceneTables& s) {
  j.Records("animas", 0, s.anima_count, [&](int i) {
    const Anima& a = s.anima[i];
    j.Key("name").Text(a.name);
    j.Key("element").Int(a.element);
    j.Key("frame_count").Int(a.frame_count);
    j.Key("offsets").Open('[');
    for (int f = 0; f < a.frame_count; ++f) j.Point(a.offset[f]);
    j.Close(']');
    j.Key("buffered").Int(a.buffered);
    j.Key("flx").Int(a.flx);
    j.Key("sequences").Open('[');
    for (int q = 0; q < a.sequence_count && q < kMaxSequences; ++q) {
      j.Open('[');
      for (int k = 0; k < a.sequence_length[q]; ++k) j.Int(a.sequence[q][k]);
      j.Close(']');
    }
    j.Close(']');
  });
  j.Records("shadows", s.anima_count, s.anima_count + s.shadow_count, [&](int i) {
    j.Key("index").Int(i);
    j.Key("name").Text(s.anima[i].name);
    j.Key("points").Open('[');
    for (int f = 0; f < s.anima[i].frame_count; ++f) j.Point(s.anima[i].offset[f]);
    j.Close(']');
  });
}

void Areas(Json& j, const SceneTables& s) {
  j.Records("areas", 0, s.last_area + 1, [&](int i) {
    const Area& a = s.area[i];
    j.Key("name").Text(a.name);
    j.Key("occurrence").Int(a.occurrence);
    j.Key("triangles").Open('[');
    for (int t = 0; t < a.triangle_count; ++t) {
      j.Open('[');
      for (Point16 p : a.triangle[t]) j.Point(p);
      j.Close(']');
    }
    j.Close(']');
  });
  j.Key("arrows").Open('[');
  for (int i = 0; i < s.arrow_count; ++i) j.Int(s.arrow[i]);
  j.Close(']');
}

void People(Json& j, const SceneTables& s) {
  j.Records("persons", 0, s.person_count, [&](int i) {
    const Person& p = s.person[i];
    j.Key("name").Text(p.name);
    j.Key("frame_buffer").Int(static_cast<long>(p.frame_buffer.size()));
    j.Key("frames_per_direction").Int(p.frames_per_direction);
    j.Key("shadow_buffer").Int(static_cast<long>(p.shadow_buffer.size()));
    j.Key("shadow_flag").Int(p.shadow_flag);
    j.Key("scale").Float(p.scale);
    j.Key("drawing").Int(p.drawing);
    j.Key("horizon").Int(p.horizon);
  });
  j.Records("faces", kHeroFaces, s.face_count, [&](int i) {
    j.Key("index").Int(i);
    j.Key("name").Text(s.face[i].name);
    j.Key("eyes").Point(s.face[i].eyes);
    j.Key("mouth").Point(s.face[i].mouth);
  });
  j.Records("talks", 0, s.talk_count, [&](int i) {
    j.Key("number").Int(s.talk[i].number);
    j.Key("text").Text(s.talk[i].text);
    j.Key("colour").Int(s.talk[i].colour);
    j.Key("sound").Text(s.talk[i].sound);
  });
  j.Records("dialogues", 0, s.dialogue_count, [&](int i) {
    j.Key("number").Int(s.dialogue[i].number);
    j.Key("line_count").Int(s.dialogue[i].line_count);
    j.Key("first_talk").Int(s.dialogue[i].first_talk);
  });
  j.Records("sounds", 0, s.sound_count, [&](int i) {
    j.Key("name").Text(s.sound[i].name);
    j.Key("unpacked_length").Int(static_cast<long>(s.sound[i].sample.size()));
  });
}

void Insertions(Json& j, const SceneTables& s) {
  j.Records("insertions", 0, s.insertion_count, [&](int i) {
    const Insertion& ins = s.insertion[i];
    j.Key("name").Text(ins.name);
    j.Key("first_line").Int(ins.first_line);
    j.Key("line_count").Int(ins.line_count);
    j.Key("lines").Open('[');
    for (int k = ins.first_line; k < ins.first_line + ins.line_count && k < kMaxInsertionLines; ++k) {
      const InsertionLine& line = s.insertion_line[k];
      j.Open('{');
      j.Key("image").Text(line.image);
      j.Key("values").Open('[');
      for (int16_t v : line.value) j.Int(v);
      j.Close(']');
      j.Key("effect").Int(line.effect);
      if (line.effect >= 0) {
        j.Key("effect_value1").Int(line.effect_value1);
        j.Key("effect_value2").Int(line.effect_value2);
      }
      j.Close('}');
    }
    j.Close(']');
  });
}

void Films(Json& j, const SceneTables& s) {
  j.Records("films", 0, s.film_count, [&](int i) {
    const Film& f = s.film[i];
    j.Key("name").Text(f.name);
    j.Key("positioned").Int(f.positioned);
    j.Key("step").Int(f.step);
    j.Key("first_frame").Int(f.first_frame);
    j.Key("frame_count").Int(f.frame_count);
    j.Key("frames").Open('[');
    for (int k = f.first_frame; k < f.first_frame + f.frame_count && k < kMaxFilmFrames; ++k) {
      j.Open('{');
      j.Key("image").Text(s.film_frame[k].image);
      j.Key("x").Int(s.film_frame[k].x);
      j.Key("y").Int(s.film_frame[k].y);
      j.Close('}');
    }
    j.Close(']');
    j.Key("effects").Open('[');
    for (const FilmEffect& e : s.film_effect[i]) {
      if (e.frame < 0) continue;
      j.Open('{');
      j.Key("frame").Int(e.frame);
      j.Key("sound").Text(e.sound);
      j.Key("sound_index").Int(e.sound_index);
      j.Key("value1").Int(e.value1);
      j.Key("value2").Int(e.value2);
      j.Close('}');
    }
    j.Close(']');
  });
}

void Script(Json& j, const SceneTables& s) {
  const VariableTable& v = Variables();
  j.Records("variables", 0, v.count, [&](int i) {
    j.Key("name").Text(v.var[i].name);
    j.Key("value").Int(v.var[i].value);
  });
  j.Records("macros", 0, s.macro_count, [&](int i) {
    j.Key("name").Text(s.macro[i].name);
    j.Key("first_line").Int(s.macro[i].first_line);
    j.Key("line_count").Int(s.macro[i].line_count);
  });
  j.Records("lines", 0, s.line_count, [&](int i) {
    const MacroLine& line = s.line[i];
    j.Key("code").Int(line.code);
    const char* keyword = KeywordOf(line.code);
    keyword ? j.Key("keyword").Text(keyword) : j.Key("keyword").Null();
    j.Key("name1");
    (line.written & kSlotName1) ? j.Text(line.name1) : j.Null();
    j.Key("name2");
    (line.written & kSlotName2) ? j.Text(line.name2) : j.Null();
    static const char* kPar[] = {"", "par1", "par2", "par3", "par4", "par5", "par6", "par7"};
    for (int p = 1; p <= 7; ++p) {
      j.Key(kPar[p]);
      (line.written & SlotPar(p)) ? j.Int(line.par[p]) : j.Null();
    }
    j.Key("parf1");
    (line.written & kSlotParf1) ? j.Float(line.parf1) : j.Null();
    j.Key("mark");
    (line.written & kSlotMark) ? j.Text(std::string_view(&line.mark, line.mark ? 1 : 0)) : j.Null();
  });
}

}  // namespace

void Dump(const std::string& root, const std::string& scene) {
  std::vector<Finding> found;
  try {
    BringUp(root, scene, found);
  } catch (const SceneStop& stop) {
    CloseInstallation();
    throw ToolError(scene + ": " + stop.what());
  }
  const SceneTables& s = Scene();
  Json j;
  j.Open('{');
  SceneValues(j, s);
  Elements(j, s);
  Animas(j, s);
  Areas(j, s);
  People(j, s);
  Insertions(j, s);
  Films(j, s);
  Script(j, s);
  j.Close('}');
  std::fputs(j.str().c_str(), stdout);
  std::fputc('\n', stdout);
  CloseInstallation();
}

}  // namespace rdkit::scene_tool
