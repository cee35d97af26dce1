// The one table of the game's fixed resources: the resource archive's
// pointers, menubar, faces, shadows, sample records and hero wardrobes, the
// global archive's full-screen pictures and animations, and the default
// music track. The session loads its Session and Process entries in table
// order; `rdkit game build` fills what a game's sources leave out from it
// (with --placeholders) and `rdkit game check` checks every entry.
#include <string>
#include <vector>

#include "game/session/session.h"

namespace {

using enum ResourceKind;
using enum ResourceStore;

// The walking and turning frames of AddWardrobe and AddCivilTurns share this size. The standing
// pictures use their own 100 by 270.
constexpr int kHeroWidth = 120, kHeroHeight = 280;    // walking and turning frames
// Applied by Limit to each of the five standing pictures of a wardrobe, right after its Add.
constexpr int kStandingLimit = 14000;                 // bytes of a standing picture record
// Each view's walking series runs from 1 to this number, and its anchors entry declares the same
// count.
constexpr int kWalkFrames = 12;

// The engine's numbered names: prefix, "0" when the number is below 10 and
// the width is 2, the number, the extension.
std::string NumberedName(const std::string& prefix, int i, const std::string& ext, int width) {
  // Padding happens only for width 2 and numbers below 10. ("CD", 4, ".BM", 2) gives "CD04.BM",
  // ("CD", 12, ".BM", 2) gives "CD12.BM", and ("KOLT0", 3, ".BM", 1) gives "KOLT03.BM".
  return prefix + (i < 10 && width == 2 ? "0" : "") + std::to_string(i) + ext;
}

// Collects entries in call order. Each entry is stamped with the life current at the time it is
// added. Limit and Capacity change only the last entry, so each must come directly after the Add
// it belongs to, and never on an empty table.
class Table {
 public:
  // What the entries added next are to the session.
  void Life(ResourceLife life) { life_ = life; }
  // The two zero fields after w and h are left at 0 for plain files. Every entry starts with
  // kPictureBufferBytes as its capacity until Capacity overrides it.
  void Add(ResourceStore store, const std::string& name, ResourceKind kind, int w, int h, const std::string& role) {
    files_.push_back({store, name, kind, w, h, 0, 0, role, life_, kPictureBufferBytes});
  }
  // Numbers first..last (inclusive) by `step`.
  void Series(ResourceStore store, const std::string& prefix, int first, int last, int step, int width,
              const std::string& ext, ResourceKind kind, int w, int h, const std::string& role) {
    // The sign of step picks the comparison. With step 1 and first greater than last, nothing is
    // added. Example: SHROT with first 16, last 1, step -1 and width 2 yields SHROT16 down to
    // SHROT01.
    for (int i = first; step > 0 ? i <= last : i >= last; i += step)
      Add(store, NumberedName(prefix, i, ext, width), kind, w, h, role);
  }
  // An anchors file always comes from the resource archive. Its frame count sits in the field that
  // Add leaves at 0.
  void Anchors(const std::string& name, int frames, const std::string& role) {
    files_.push_back({kResource, name, kAnchors, 0, 0, frames, 0, role, life_, kPictureBufferBytes});
  }
  void Limit(int max_bytes) { files_.back().max_bytes = max_bytes; }
  void Capacity(uint32_t bytes) { files_.back().capacity = bytes; }
  // Moves the entries out, so the table is meant to be taken once, at the end of MakeTable.
  std::vector<SessionResource> Take() { return std::move(files_); }

 private:
  std::vector<SessionResource> files_;
  ResourceLife life_ = ResourceLife::Session;
};

// CD from 0 to 38 by 2 gives 20 busy-cursor frames, from CD00.BM to CD38.BM.
void AddPointers(Table& t) {
  t.Life(ResourceLife::Session);
  t.Series(kResource, "CD", 0, 38, 2, 2, ".BM", kRawPicture, 32, 32, "busy cursor");
  t.Add(kResource, "WSK.BM", kRawPicture, 32, 32, "pointer");
  t.Add(kResource, "WSK_PLUS.BM", kRawPicture, 32, 32, "pointer, plus");
  t.Add(kResource, "WSK_MIN.BM", kRawPicture, 32, 32, "pointer, minus");
  t.Add(kResource, "ELEM.LST", kItemList, 0, 0, "item descriptions");
}

// One face, three eyes and five mouths, nine entries in all. Width 1 gives names such as
// OCRU1.PBM. The role forms "hero face" or, from the second call, "hero, armed, face".
void AddFaces(Table& t, const std::string& face, const std::string& eyes, const std::string& mouth,
              const std::string& role) {
  t.Life(ResourceLife::Process);
  t.Add(kResource, face + ".PBM", kPackedPicture, 112, 136, role + " face");
  t.Series(kResource, eyes, 1, 3, 1, 1, ".PBM", kPackedPicture, 48, 16, role + " eyes");
  t.Series(kResource, mouth, 1, 5, 1, 1, ".PBM", kPackedPicture, 44, 24, role + " mouth");
}

// KOLT0 with width 1 gives KOLT01.BM to KOLT04.BM.
void AddMenubar(Table& t) {
  t.Life(ResourceLife::Session);
  t.Add(kResource, "TOPMGR.BM", kRawPicture, 640, 74, "menubar frame");
  t.Add(kResource, "OPTGR.BM", kRawPicture, 40, 52, "menubar options");
  t.Add(kResource, "L_ARROW.BM", kRawPicture, 36, 50, "menubar arrow, left");
  t.Add(kResource, "R_ARROW.BM", kRawPicture, 40, 50, "menubar arrow, right");
  t.Add(kResource, "BELKA.BM", kRawPicture, 792, 48, "menubar strip");
  t.Add(kResource, "RAMKA.BM", kRawPicture, 640, 480, "screen frame");
  t.Add(kResource, "SPLUWA_2.BM", kRawPicture, 40, 28, "gun");
  t.Series(kResource, "KOLT0", 1, 4, 1, 1, ".BM", kRawPicture, 40, 28, "gun animation");
  t.Add(kResource, "CIEN1.BM", kRawPicture, 40, 16, "object shadow");
}

// Five prefixes times twelve frames give sixty shadow entries, such as SH_FR01.PBM.
void AddShadows(Table& t) {
  t.Life(ResourceLife::Process);
  for (const char* p : {"SH_FR", "SH_PR", "SH_BA", "SHSFR", "SHSBA"})
    t.Series(kResource, p, 1, 12, 1, 2, ".PBM", kPackedPicture, 140, 40, "hero shadow");
}

// These names point into the global archive, so their extension is written in lower case. FIR
// gives 32 frames, FIR00 to FIR31.
void AddGlobalAnimations(Table& t) {
  t.Life(ResourceLife::NameOnly);  // read from the global archive when shown
  t.Series(kGlobal, "FIR", 0, 31, 1, 2, ".bm", kRawPicture, 64, 96, "fire transition");
  t.Series(kGlobal, "haf0", 0, 19, 1, 2, ".bm", kRawPicture, 40, 40, "map marker, harbour");
  t.Series(kGlobal, "rusk", 0, 19, 1, 2, ".bm", kRawPicture, 40, 40, "map marker, hero");
  t.Series(kGlobal, "stad", 0, 19, 1, 2, ".bm", kRawPicture, 40, 40, "map marker, town");
  t.Add(kGlobal, "MAP2.BM", kRawPicture, 600, 212, "map");
}

// The turning shadows are listed from 16 down to 1, then 17 on its own, so the table order is not
// numeric. Capacity sits right after each sample record it enlarges.
void AddRotationsAndSamples(Table& t) {
  t.Life(ResourceLife::Process);
  t.Series(kResource, "SHROT", 16, 1, -1, 2, ".PBM", kPackedPicture, 140, 40, "turning shadow");
  t.Add(kResource, "SHROT17.PBM", kPackedPicture, 140, 40, "turning shadow");
  t.Add(kResource, "SFX.S16", kSampleRecord, 0, 0, "effect samples");
  t.Capacity(kSampleBankBytes);
  t.Add(kResource, "TALK.S16", kSampleRecord, 0, 0, "talk samples");
  t.Capacity(kSampleBankBytes);
}

// The series mix width 1 and width 2. For example, WSK0 plus 3 gives WSK03.BM, and FIS plus 3
// gives FIS03.BM.
void AddPointerAnimations(Table& t) {
  t.Life(ResourceLife::Session);
  t.Series(kResource, "WSK0", 0, 8, 1, 1, ".BM", kRawPicture, 32, 32, "pointer animation");
  t.Series(kResource, "FIS", 0, 9, 1, 2, ".BM", kRawPicture, 32, 32, "fist animation");
  t.Series(kResource, "HAN", 1, 10, 1, 2, ".BM", kRawPicture, 32, 32, "hand animation");
  t.Series(kResource, "LUPA0", 1, 9, 1, 1, ".BM", kRawPicture, 32, 32, "magnifier animation");
  t.Series(kResource, "BLIR0", 0, 4, 1, 1, ".BM", kRawPicture, 32, 32, "magnifier animation");
  t.Series(kResource, "MASKA0", 1, 9, 1, 1, ".BM", kRawPicture, 32, 32, "mask animation");
  t.Series(kResource, "M0", 0, 4, 1, 1, ".BM", kRawPicture, 32, 32, "mask animation");
}

// Eight prefixes times fifteen frames give 120 entries.
void AddStepSets(Table& t) {
  t.Life(ResourceLife::Session);
  for (const char* p : {"STDN00", "STUP00", "LEFT0", "RIGHT", "TOIN00", "TOUT00", "SCLF00", "SCRG00"})
    t.Series(kResource, p, 1, 15, 1, 2, ".BM", kRawPicture, 40, 40, "exit arrow cursor");
}

// The margin tables carry their width in w with a height of 0. The border pictures have a fixed
// height of 16.
void AddFilmWindows(Table& t) {
  t.Life(ResourceLife::Session);
  t.Add(kResource, "RAMA.BM", kRawPicture, 200, 120, "dialog frame");
  t.Add(kResource, "SUWAK.BM", kRawPicture, 16, 24, "slider knob");
  for (int width : {220, 240, 260, 280, 300, 310, 316})
    t.Add(kResource, "CM" + std::to_string(width) + ".BIN", kMarginTable, width, 0, "film window shape");
  for (int width : {240, 260, 280, 300, 312})
    t.Add(kResource, "IM" + std::to_string(width) + ".PBM", kPackedPicture, width, 16, "film window border");
}

// Loaded by the pointer sets (LoadPlainPointers, LoadArmedPointers).
void AddPointerSets(Table& t) {
  // Set "2" adds ", armed" to each role. Names run STRZA_1.BM to LUPA_2.BM.
  t.Life(ResourceLife::NameOnly);
  t.Add(kResource, "POCISK.BM", kRawPicture, 176, 152, "action ring");
  t.Add(kResource, "POCISK2.BM", kRawPicture, 176, 152, "action ring, armed");
  for (const char* set : {"1", "2"}) {
    const std::string s = set;
    const std::string armed = s == "2" ? ", armed" : "";
    t.Add(kResource, "STRZA_" + s + ".BM", kRawPicture, 32, 32, "arrow pointer" + armed);
    t.Add(kResource, "REKA_" + s + ".BM", kRawPicture, 32, 32, "hand pointer" + armed);
    t.Add(kResource, "PIESC_" + s + ".BM", kRawPicture, 32, 32, "fist pointer" + armed);
    t.Add(kResource, "LUPA_" + s + ".BM", kRawPicture, 32, 32, "magnifier pointer" + armed);
  }
}

// The inventory screens, the about box, the variables, the fonts and the
// default music: each read by its own module.
void AddScreens(Table& t) {
  // Each suffix, _C and _M, adds a full inventory set, such as INV_C.BM and A_UP1_M.BM.
  t.Life(ResourceLife::NameOnly);
  for (const char* w : {"C", "M"}) {
    const std::string s = std::string("_") + w + ".BM";
    t.Add(kGlobal, "INV" + s, kRawPicture, 640, 480, "inventory");
    for (const char* b : {"A_UP1", "A_DN1", "A_UP2", "A_DN2"})
      t.Add(kGlobal, b + s, kRawPicture, 40, 40, "inventory arrow");
    t.Add(kGlobal, "OPT1" + s, kRawPicture, 60, 40, "inventory button");
    t.Add(kGlobal, "OPT2" + s, kRawPicture, 60, 40, "inventory button");
  }
  t.Add(kResource, "RUSBM.BM", kRawPicture, 400, 72, "about title");
  t.Add(kResource, "COPBM.BM", kRawPicture, 400, 40, "about notice");
  t.Add(kResource, "TEKST.COD", kScrambledText, 0, 0, "about text");
  t.Add(kResource, "VARIABLE.ALL", kVariables, 0, 0, "script variables");
  t.Add(kResource, "FONT0.FNT", kFont, 0, 0, "large font");
  t.Add(kResource, "FONT1.FNT", kFont, 0, 0, "small font");
  t.Add(kMusic, "TR02-22.PMS", kMusicTrack, 0, 0, "default music");
}

// A wardrobe (read by the hero's module): walking frames with their anchors
// in five views, the standing pictures and the turning frames.
void AddWardrobe(Table& t, bool armed) {
  // The armed wardrobe appends "W" before the number. FRON becomes FRONW1.PBM, and its anchors
  // file is FRONW.SFB.
  t.Life(ResourceLife::NameOnly);
  const std::string w = armed ? "W" : "";
  const std::string role = armed ? "hero, armed" : "hero";
  for (const char* view : {"FRON", "PROF", "BACK", "SKFR", "SKBA"}) {
    t.Series(kResource, view + w, 1, kWalkFrames, 1, 1, ".PBM", kPackedPicture, kHeroWidth, kHeroHeight,
             role + " walking");
    t.Anchors(view + w + ".SFB", kWalkFrames, role + " walking anchors");
  }
  // Indexed by the bool: false picks the first row, true the second.
  const char* standing[2][5] = {{"SSFR2", "SSPR2", "SSBA2", "SSSP2", "SSST2"},
                                {"STFRW13", "STPRW13", "STBAW13", "STSFW13", "STSBW13"}};
  for (const char* name : standing[armed]) {
    t.Add(kResource, std::string(name) + ".PBM", kPackedPicture, 100, 270, role + " standing");
    t.Limit(kStandingLimit);
  }
  // Twenty turning frames with two digits, such as ROTW01.PBM to ROTW20.PBM, and one anchors file
  // declaring 20 frames.
  const std::string rot = armed ? "ROTW" : "ROTP";
  t.Series(kResource, rot, 1, 20, 1, 2, ".PBM", kPackedPicture, kHeroWidth, kHeroHeight, role + " turning");
  t.Anchors(rot + ".SFB", 20, role + " turning anchors");
}

// The 32 OBPL frames pair with eight anchor files of 4 frames each, OBPL_0.SFB to OBPL_7.SFB, for
// 32 in all.
void AddCivilTurns(Table& t) {
  t.Life(ResourceLife::NameOnly);
  t.Series(kResource, "OBPL", 1, 32, 1, 2, ".PBM", kPackedPicture, kHeroWidth, kHeroHeight, "hero turning");
  for (int g = 0; g < 8; ++g) t.Anchors("OBPL_" + std::to_string(g) + ".SFB", 4, "hero turning anchors");
  for (const char* p : {"PROPRO", "OBPLBF", "OBPLFB"}) {
    t.Series(kResource, p, 1, 8, 1, 1, ".PBM", kPackedPicture, kHeroWidth, kHeroHeight, "hero turning");
    t.Anchors(std::string(p) + ".SFB", 8, "hero turning anchors");
  }
}

// Each Add function sets its own life before adding, so reordering these calls changes only the
// table order, not any entry's life. The session loads in that order.
std::vector<SessionResource> MakeTable() {
  Table t;
  AddPointers(t);
  AddFaces(t, "FACER", "OCRU", "USRU", "hero");
  AddFaces(t, "FACERUW", "ORUW", "URUW", "hero, armed,");
  AddMenubar(t);
  AddShadows(t);
  AddGlobalAnimations(t);
  AddRotationsAndSamples(t);
  AddPointerAnimations(t);
  AddStepSets(t);
  AddFilmWindows(t);
  AddPointerSets(t);
  AddScreens(t);
  AddWardrobe(t, false);
  AddCivilTurns(t);
  AddWardrobe(t, true);
  return t.Take();
}

}  // namespace

// Built once, on the first call, with the thread-safe initialization of a function-local static.
// Every later call returns the same vector.
const std::vector<SessionResource>& SessionResourceList() {
  static const std::vector<SessionResource> list = MakeTable();
  return list;
}
