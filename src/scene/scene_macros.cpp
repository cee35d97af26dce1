// The macro compiler: script text -> macro table and line records.
#include <array>
#include <cstring>

#include "graphics/display_layer.h"
#include "platform/input.h"
#include "scene/scene_local.h"

using namespace scene_internal;

namespace {

// One step of a command's operand form: read an operand into a slot, or
// resolve a name into a slot. a and b are slot numbers (par index; for the
// name sources 1 = name1, 2 = name2).
enum class Op : uint8_t {
  Text, Num, Float, Mark, Val, WVal,
  // These name kinds look up name1 or name2 in a table and store the index in par[a].
  Person, PersonOrExtra, Element, Anima, ShadowOrNull, Effect, Variable, Face,
  // Talk, Dialogue and Area turn a number already read into a record index; IfStore, IfOpen and
  // EndIf track IF nesting.
  Talk, Dialogue, Area, Speaker, IfStore, IfOpen, EndIf, IffOperator, Copy,
  AnimaTail, WalkEffectTail, MusicName, RuskTempo, ScrollSide, FaceMark, TakeSprite,
};

// For Num, Val and the resolving steps, a is the par slot that is written; for Text, a selects
// name1 or name2. For a resolve, b names the source; for Val and WVal, b is the flag slot; for
// Copy, b is the slot copied from.
struct Step {
  Op op;
  int8_t a = 0;
  int8_t b = 0;
};

struct Form {
  std::initializer_list<const char*> keywords;
  std::initializer_list<Step> steps;
};

// T1 and T2 read a token into name1 and name2, F reads the float parf1, and M reads the mark
// character.
constexpr Step T1{Op::Text, 1}, T2{Op::Text, 2}, F{Op::Float}, M{Op::Mark};
constexpr Step N(int p) { return {Op::Num, static_cast<int8_t>(p)}; }
// V reads a number or a "*variable" into par[p] and sets par[flag] to 1 for a variable or 0 for a
// number; W does the same through IsVariable.
constexpr Step V(int p, int flag) { return {Op::Val, static_cast<int8_t>(p), static_cast<int8_t>(flag)}; }
constexpr Step W(int p, int flag) { return {Op::WVal, static_cast<int8_t>(p), static_cast<int8_t>(flag)}; }
constexpr Step R(Op op, int p, int source = 1) { return {op, static_cast<int8_t>(p), static_cast<int8_t>(source)}; }
constexpr Step S(Op op) { return {op}; }

// The operand table: every keyword with its operands in source order, then
// the names it resolves. A step placed between operands resolves at once.
const Form kForms[] = {
    {{"HIDETALK", "NOHAVE", "SCROLLLEFT", "SCROLLRIGHT", "DEACTIVESELF", "HAVEGUN", "NOHAVEGUN",
      "GAMEOVER", "STAYDEF", "UNLOCK", "OUTMACRO", "NORMALMACRO", "LOCK", "LOCKWALK", "UNLOCKWALK",
      "SLAP", "SHOOT", "PAUSE", "EXITGAME", "REFRESHSCREEN", "MOUSETOTOOL", "REACTIVESELF", "EXITTODOS"},
     {}},
    {{"EXTRA", "SETSHIFTX", "SETSCROLLX1", "SETSCROLLX2", "SCROLLMARGINL", "SCROLLMARGINR",
      "POINTROTATE", "DONOTHING", "MIXING", "CLEARMENUBAR", "UNLOCKCANAL", "PICKUP", "GIVE", "SHOOTF",
      "SLAPF", "SETSCROLL", "SAVEABLE"},
     {N(1)}},
    {{"SETPOSXY"}, {N(1), N(2)}},
    {{"BRIGHTNESS", "MUSICVOLUME"}, {F}},
    {{"PUTSHADOW"}, {N(1), N(2), F}},
    {{"ACTIVEMACRO", "GOTOSCENE", "NOHAVETOOL", "STAY", "CURSORAS", "INCLUDE", "MESSAGE",
      "MACRODESTRUCTOR", "BLOCKMACRO", "UNBLOCKMACRO", "DEACTIVEMACRO"},
     {T1}},
    {{"ACTIVEMACROAT"}, {T1, N(1)}},
    {{"RUNAVX"}, {T1, T2}},
    {{"RUNFILM", "SHADOWBY", "RUNFILMP", "RUNGLOBALFILMP"}, {T1, N(1), N(2), N(3)}},
    {{"CHWINDOW"}, {T1, N(1), N(2), N(3), N(4)}},
    {{"HIDEFACE", "HIDEFACEAT"}, {M}},
    {{"HIDE"}, {T1, R(Op::Person, 1)}},
    {{"SHOWFRAME", "SETSHADOW", "SETCHKPRIOR", "SETPERSPY"}, {T1, N(1), R(Op::Person, 2)}},
    {{"SHOWFRAMEDIR"}, {T1, N(1), N(3), R(Op::Person, 2)}},
    {{"SETFRAME", "MOVEP"}, {T1, N(1), N(2), R(Op::Person, 3)}},
    {{"SETDIRWALK"}, {T1, N(1), R(Op::Person, 3)}},
    {{"MOVEAR"}, {T1, N(1), N(2), N(4), R(Op::Person, 3)}},
    {{"SETPERSONDATA"}, {T1, N(1), F, N(2), N(3), R(Op::Person, 4)}},
    {{"CHKDISTANCE", "SHADOWSTATUS"}, {T1, R(Op::Person, 1), N(2)}},
    {{"SHIFTSHADOWP"}, {T1, R(Op::Person, 1), N(2), N(3)}},
    {{"RELATIVEMULP"}, {T1, R(Op::Person, 1), F}},
    {{"MINSHADOW", "MAXSHADOW"}, {T1, R(Op::Person, 2), N(3), N(1)}},
    {{"SHOWSHADOW"}, {T1, R(Op::PersonOrExtra, 1), N(2), N(3), F}},
    {{"HIDESHADOW"}, {T1, R(Op::PersonOrExtra, 1)}},
    {{"SETPOSITION"}, {T1, V(1, 5), V(2, 4), R(Op::Person, 3)}},
    {{"WALKTO"}, {T1, V(1, 5), V(2, 4), M, R(Op::Person, 3)}},
    {{"WALKTODIR"}, {T1, V(1, 5), V(2, 6), N(3), M, R(Op::Person, 4)}},
    {{"INITFIRST"}, {T1, T2, N(1), R(Op::Person, 2)}},
    {{"RUNINSERTION"}, {T1, T2, F, N(1), M, R(Op::Person, 2)}},
    {{"PUNDERP"}, {T1, T2, R(Op::Person, 1), R(Op::Person, 2, 2)}},
    {{"PUNDERE", "POVERE"}, {T1, T2, R(Op::Person, 1), R(Op::Element, 2, 2)}},
    {{"SETSPECSHADOW"}, {T1, R(Op::Person, 1), T1, R(Op::Element, 2)}},
    {{"TALK"}, {T1, N(1), N(2), M, R(Op::Talk, 1), R(Op::Speaker, 3)}},
    {{"TALKRANDOM"}, {T1, N(1), N(2), M, R(Op::Dialogue, 1), R(Op::Speaker, 3)}},
    {{"TALKRANDOMINDEX"}, {T1, N(1), N(4), N(2), M, R(Op::Dialogue, 1), R(Op::Speaker, 3)}},
    {{"DIALOG"}, {T1, N(1), R(Op::Dialogue, 1)}},
    {{"SETDIALOG"}, {N(1), N(2), N(3), R(Op::Dialogue, 1)}},
    {{"IFANSWER"}, {N(3), N(1), R(Op::Dialogue, 3), S(Op::IfStore)}},
    {{"IF"}, {T1, N(1), R(Op::Variable, 3), S(Op::IfStore)}},
    {{"IFF"}, {T1, T2, N(1), S(Op::IffOperator), R(Op::Variable, 3), S(Op::IfStore)}},
    {{"IFMOUSEXM", "IFMOUSEXW"}, {N(1), S(Op::IfOpen)}},
    {{"ENDIF"}, {S(Op::EndIf)}},
    {{"LET"}, {T1, V(1, 5), R(Op::Variable, 2)}},
    {{"INC"}, {T1, R(Op::Variable, 2)}},
    {{"WAITWHILE", "INCC"}, {T1, N(1), R(Op::Variable, 2)}},
    {{"AUTOINCRANGE"}, {T1, N(1), N(2), R(Op::Variable, 3)}},
    {{"RANDOM"}, {T1, R(Op::Variable, 1), N(2), N(3)}},
    {{"ITEMPRESENT"}, {T1, T2, R(Op::Variable, 1, 2)}},
    {{"ANYKEY"}, {T2, R(Op::Variable, 1, 2)}},
    {{"GETPERSONX", "GETPERSONY"}, {T1, T2, R(Op::Person, 1), R(Op::Variable, 2, 2)}},
    {{"POINTINSECAREA", "POINTINWALKAREA"},
     {T1, R(Op::Variable, 1), T1, R(Op::Variable, 2), T1, R(Op::Variable, 3)}},
    {{"LOOKTO", "ROTATETO"}, {W(1, 3), W(2, 4)}},
    {{"SETPOSITIONE"}, {T1, W(1, 4), W(2, 5), R(Op::Element, 3)}},
    {{"HIDEE", "SHOWE", "HAVETOOL", "SHADOWONE"}, {T1, R(Op::Element, 1)}},
    {{"MOVEE", "MOVEEP", "SETPOSITIONEV"}, {T1, N(1), N(2), R(Op::Element, 3)}},
    {{"BRIGHTNESSE"}, {T1, F, R(Op::Element, 1)}},
    {{"EOVERE"}, {T1, T2, R(Op::Element, 1), R(Op::Element, 2, 2)}},
    {{"TAKE"}, {T1, R(Op::Element, 2), S(Op::TakeSprite)}},
    {{"STOPANIMA", "STOPANIMANEG", "WAITWHILEANIMA", "CONTINUEANIMA", "CLEARANIMABUFFER"},
     {T1, R(Op::Anima, 4)}},
    {{"SHOWANIMAFRAME", "STOPANIMAFRAME", "WAITTOANIMAFRAME"}, {T1, N(1), R(Op::Anima, 4)}},
    {{"SETANIMAFRAME"}, {T1, N(1), N(2), R(Op::Anima, 4)}},
    {{"SETDARKNESSANIMA"}, {T1, F, R(Op::Anima, 4)}},
    {{"ANIMA"}, {T1, N(1), N(2), N(3), S(Op::AnimaTail), M, R(Op::Anima, 4)}},
    {{"ANIMADELAY"}, {T1, R(Op::Anima, 1), N(2)}},
    {{"ACTIVEMACROANIMA"}, {T1, T2, N(3), N(1), R(Op::Anima, 2, 2)}},
    {{"ANIMASHADOW"},
     {T1, R(Op::Anima, 1), T1, R(Op::Person, 2), T1, R(Op::ShadowOrNull, 3), N(4)}},
    {{"ANIMAEFFECT"}, {T1, N(6), N(1), T2, N(2), N(3), N(7), R(Op::Anima, 4), R(Op::Effect, 5, 2)}},
    {{"EFFECT"}, {T1, N(1), N(3), N(4), R(Op::Copy, 3, 4), R(Op::Effect, 2)}},
    {{"EFFECTVOLUME"}, {T1, N(1), N(3), R(Op::Copy, 1, 3), R(Op::Effect, 2)}},
    {{"WAITWHILEEFFECT"}, {T1, R(Op::Effect, 2)}},
    {{"WALKEFFECT"}, {T1, N(1), T2, R(Op::Person, 4), S(Op::WalkEffectTail), R(Op::Effect, 5, 2)}},
    {{"MUSIC"}, {S(Op::MusicName), N(1), N(2)}},
    {{"SETAREA", "SETSPECAREA"}, {T1, N(1), N(2), R(Op::Area, 1)}},
    {{"IGNOREAREA"}, {T1, N(1), R(Op::Area, 1)}},
    {{"PINAREA"}, {T1, R(Op::Person, 1), T1, N(2), R(Op::Area, 2), T1, R(Op::Variable, 3)}},
    {{"RUSKTEMPO"}, {T1, S(Op::RuskTempo)}},
    {{"SETPOSSCROLL"}, {T1, S(Op::ScrollSide), N(1), N(2)}},
    {{"SHOWFACE"}, {T1, S(Op::FaceMark), R(Op::Face, 1)}},
};

// Operand form of every code, built once from kForms. A keyword without a
// code is left out (UnknownFormKeywords lists it for the tests).
const std::array<const Form*, kLastCode + 1>& FormByCode() {
  // When a keyword appears in two forms, the later form wins; keywords without a code are skipped.
  static const auto table = [] {
    std::array<const Form*, kLastCode + 1> t{};
    for (const Form& f : kForms)
      for (const char* k : f.keywords)
        if (const int16_t code = CodeOf(k); code > 0) t[static_cast<size_t>(code)] = &f;
    return t;
  }();
  return table;
}

// Compiles one text in a single pass. Each command word becomes one MacroLine, whose slots are
// filled by the steps of its form. Each "[name]" header opens a new macro, and its lines follow
// contiguously in the shared line table. The IF depth is kept in the tables and checked against
// the depth each macro had when it opened.
class Compiler {
 public:
  Compiler(SceneTables& s, std::span<const uint8_t> text, std::string_view file)
      : s_(s), t_(text), file_(file) {}
  int16_t Run();

 private:
  void OpenMacro(std::string_view header);
  void CloseMacro();
  void SkipComment(std::string_view closer);
  void CompileLine(int16_t code);
  void Do(const Step& step, MacroLine& line);
  void ResolveName(const Step& step, MacroLine& line);
  void ResolveNumber(const Step& step, MacroLine& line);
  void Nest(const Step& step, MacroLine& line);
  void Special(const Step& step, MacroLine& line);
  void ReadMusicName(MacroLine& line);
  bool ReadText(char* dst);
  // Every slot write also sets that slot's bit in written, which Copy uses to tell a slot that was
  // read from one left at its default.
  void Set(MacroLine& line, int par, int16_t value) {
    line.par[par] = value;
    line.written |= SlotPar(par);
  }
  void Unknown(const char* kind, std::string_view name) {
    Report(Severity::Quiet, file_, "%s: unknown %s \"%.*s\"", macro_name_, kind,
           static_cast<int>(name.size()), name.data());
  }
  [[noreturn]] void TooMany();

  SceneTables& s_;
  TextBuffer t_;
  std::string_view file_;
  // Points at the macro being filled inside s_.macro; it is valid only after the first OpenMacro.
  Macro* macro_ = nullptr;
  const char* macro_name_ = "";
  int16_t depth_at_open_ = 0;
  char scratch_[kOperandSize] = {};  // V operands and marks
};

// Returns false only at the end of the data; Store cuts an over-long token and reports it.
bool Compiler::ReadText(char* dst) {
  std::string_view token = NextToken(t_);
  if (token.empty()) return false;
  Store(dst, kOperandSize, token, file_);
  return true;
}

// Consumes tokens up to and including the closer, or to the end of the data.
void Compiler::SkipComment(std::string_view closer) {
  for (std::string_view tok = NextToken(t_); !tok.empty() && tok != closer; tok = NextToken(t_)) {
  }
}

void Compiler::TooMany() {
  Fatal(FatalKind::Close, Format("Macros Error\nKomend : %d\nMakr   :\n", s_.line_count));
}

// Strips the header's first and last characters and upper-cases the name; the macro's lines start
// at the current line count. The IF depth is recorded so CloseMacro can spot a block left open
// inside this macro.
void Compiler::OpenMacro(std::string_view header) {
  if (s_.macro_count >= kMaxMacros) TooMany();
  macro_ = &s_.macro[static_cast<size_t>(s_.macro_count)];
  *macro_ = Macro{};
  Store(macro_->name, Unbracket(header), file_);
  UpperCase(macro_->name);
  macro_->first_line = s_.line_count;
  macro_name_ = macro_->name;
  depth_at_open_ = s_.if_depth;
  ++s_.macro_count;
}

// Only reports the problem; the depth is not reset, and each later macro is checked against its
// own opening depth.
void Compiler::CloseMacro() {
  if (s_.if_depth > depth_at_open_)
    Report(Severity::Quiet, file_, "%s: an IF block is left open at the end of the macro", macro_name_);
}

int16_t Compiler::Run() {
  s_.if_depth = 0;
  s_.macro_count = 0;
  s_.line_count = 0;
  std::string_view tok = NextToken(t_);
  if (tok == "/") SkipComment("/"), tok = NextToken(t_);
  if (tok == "/*") SkipComment("*/"), tok = NextToken(t_);
  if (tok.empty()) return 0;
  OpenMacro(tok);
  while (t_.More()) {
    tok = NextToken(t_);
    if (tok == "/") {
      SkipComment("/");
      continue;
    }
    if (tok == "/*") {
      SkipComment("*/");
      continue;
    }
    if (tok[0] == '[') {
      CloseMacro();
      OpenMacro(tok);
      continue;
    }
    char word[kOperandSize];
    CopyText(word, tok);
    UpperCase(word);
    // A token as long as the operand buffer or longer cannot be a keyword, so it gets code 0.
    int16_t code = tok.size() < kOperandSize ? CodeOf(word) : 0;
    if (code == 0) {
      Report(Severity::Quiet, file_, "%s: unknown word \"%s\" compiled as DONOTHING", macro_name_, word);
      code = kDoNothingCode;
    }
    // The game makers' trace: while "M" is the last key, each word on the screen.
    if (InKey() == kTraceKey) ClrSysText(10, 40, 0, "%s ---> %s", {macro_name_, word});
    CompileLine(code);
    ++s_.line_count;
    ++macro_->line_count;
    // Stopping when line_count reaches the limit keeps the next line's slot inside the table.
    if (s_.line_count >= kMaxMacroLines || s_.macro_count >= kMaxMacros) TooMany();
  }
  CloseMacro();
  return s_.macro_count;
}

void Compiler::CompileLine(int16_t code) {
  MacroLine& line = s_.line[static_cast<size_t>(s_.line_count)];
  // Slots that no step writes keep MacroLine's defaults, with their bits clear in written.
  line = MacroLine{};
  line.code = code;
  if (const Form* form = FormByCode()[static_cast<size_t>(code)])
    for (const Step& step : form->steps) Do(step, line);
}

void Compiler::Do(const Step& step, MacroLine& line) {
  switch (step.op) {
    case Op::Text:
      if (ReadText(step.a == 1 ? line.name1 : line.name2)) line.written |= step.a == 1 ? kSlotName1 : kSlotName2;
      return;
    case Op::Num: {
      int16_t v;
      // A missing number leaves the slot unwritten.
      if (dscan(t_, v)) Set(line, step.a, v);
      return;
    }
    case Op::Float:
      if (fscan(t_, line.parf1)) line.written |= kSlotParf1;
      return;
    case Op::Mark:
    case Op::FaceMark:
      if (!ReadText(scratch_)) return;
      line.mark = scratch_[0];
      line.written |= kSlotMark;
      // For "A*" the mark is 'A' and par[2] is 1; for "A" the mark is 'A' and par[2] is 0.
      if (step.op == Op::FaceMark) Set(line, 2, scratch_[0] != 0 && scratch_[1] == '*' ? 1 : 0);
      return;
    case Op::Val:
      if (!ReadText(scratch_)) return;
      // For SETPOSITION *X 20, par[5] becomes 1, name2 holds X and par[1] holds the index of X (0
      // when unknown). For the 20, par[4] becomes 0 and par[2] becomes 20.
      if (scratch_[0] == '*') {
        Set(line, step.b, 1);
        CopyText(line.name2, scratch_ + 1);
        line.written |= kSlotName2;
        int16_t index = VariableIndex(Variables(), scratch_ + 1);
        if (index < 0) Unknown("variable", scratch_ + 1), index = 0;
        Set(line, step.a, index);
      } else {
        Set(line, step.b, 0);
        Set(line, step.a, DecimalValue(scratch_));
      }
      return;
    case Op::WVal: {
      if (!ReadText(scratch_)) return;
      int16_t w = 0;
      bool is_var = IsVariable(scratch_, w, KeywordOf(line.code));
      if (is_var && VariableIndex(Variables(), scratch_ + 1) < 0) Unknown("variable", scratch_ + 1);
      Set(line, step.a, w);
      Set(line, step.b, is_var ? 1 : 0);
      return;
    }
    case Op::Person: case Op::PersonOrExtra: case Op::Element: case Op::Anima:
    case Op::ShadowOrNull: case Op::Effect: case Op::Variable: case Op::Face: case Op::Speaker:
      return ResolveName(step, line);
    case Op::Talk: case Op::Dialogue: case Op::Area:
      return ResolveNumber(step, line);
    case Op::IfStore: case Op::IfOpen: case Op::EndIf:
      return Nest(step, line);
    default:
      return Special(step, line);
  }
}

// The name of `step`'s source slot looked up in the table of its kind; an
// unknown name is reported and stored as the table's miss value.
void Compiler::ResolveName(const Step& step, MacroLine& line) {
  // The source is name2 when b is 2 and name1 otherwise. A miss is reported and stored as -1,
  // except for variables, which fall back to 0.
  const char* name = step.b == 2 ? line.name2 : line.name1;
  auto found = [&](int16_t index, const char* kind) {
    if (index == -1) Unknown(kind, name);
    Set(line, step.a, index);
  };
  switch (step.op) {
    case Op::Person:
      return found(PersonIndex(s_, name), "person");
    case Op::PersonOrExtra:
      return Same(name, "EXTRA") ? Set(line, step.a, -1) : found(PersonIndex(s_, name), "person");
    case Op::Element:
      return found(ElementIndex(s_, name), "element");
    case Op::Anima:
      return found(AnimaIndex(s_, name), "anima");
    case Op::ShadowOrNull:
      return Same(name, "NULL") ? Set(line, step.a, -1) : found(ShadowIndex(s_, name), "shadow");
    case Op::Effect:
      return found(EffectIndex(s_, name), "sound effect");
    case Op::Face:
      return found(FaceIndex(s_, name), "face");
    case Op::Variable: {
      int16_t index = VariableIndex(Variables(), name);
      if (index < 0) Unknown("variable", name), index = 0;
      return Set(line, step.a, index);
    }
    case Op::Speaker:
      // Speaker always reads name1. LEFT and RIGHT also set par[2], overwriting the number TALK
      // read into it. Any other name is stored as a person index in par[a].
      if (Same(line.name1, "LEFT")) return Set(line, 3, kSpeakerLeft), Set(line, 2, 1);
      if (Same(line.name1, "RIGHT")) return Set(line, 3, kSpeakerRight), Set(line, 2, 2);
      if (Same(line.name1, "POS")) return Set(line, 3, kSpeakerFixed);
      return found(PersonIndex(s_, line.name1), "person");
    default:
      return;
  }
}

// The number in slot step.a (a talk, a dialogue, an area occurrence) replaced
// by the index of the record it names.
void Compiler::ResolveNumber(const Step& step, MacroLine& line) {
  // A talk or dialogue number that is not found is reported and stored as 0.
  const int16_t number = line.par[step.a];
  switch (step.op) {
    case Op::Talk: {
      int16_t index = TalkIndex(s_, number);
      if (index < 0) Report(Severity::Quiet, file_, "%s: no talk %d", macro_name_, number), index = 0;
      return Set(line, step.a, index);
    }
    case Op::Dialogue: {
      int16_t index = DialogueIndex(s_, number);
      if (index < 0) Report(Severity::Quiet, file_, "%s: no dialogue %d", macro_name_, number), index = 0;
      return Set(line, step.a, index);
    }
    case Op::Area: {
      const char* name = step.b == 2 ? line.name2 : line.name1;
      // An area must match both name and occurrence. For example, SETAREA DOOR 2 finds the area
      // named DOOR whose occurrence is 2, searching indices up to last_area. On a miss the slot
      // keeps the number that was read.
      for (int i = 0; i <= s_.last_area && i < kMaxAreas; ++i) {
        const Area& area = s_.area[static_cast<size_t>(i)];
        if (Same(area.name, name) && area.occurrence == number) return Set(line, step.a, static_cast<int16_t>(i));
      }
      Report(Severity::Quiet, file_, "%s: no area \"%s\" number %d", macro_name_, name, number);
      return;
    }
    default:
      return;
  }
}

// The IF nesting of the macro being compiled.
void Compiler::Nest(const Step& step, MacroLine& line) {
  switch (step.op) {
    case Op::IfStore:
      // Stores the depth before the block opens, so an outer IF stores 0 and an IF nested inside
      // it stores 1. IfOpen opens a block without storing anything.
      Set(line, 2, s_.if_depth);
      ++s_.if_depth;
      return;
    case Op::IfOpen:
      ++s_.if_depth;
      return;
    case Op::EndIf:
      // An ENDIF with no open block ends the program.
      if (--s_.if_depth < 0) Fatal(FatalKind::Stop, "Brak If do EndIf");
      return;
    default:
      return;
  }
}

// The steps particular to one command: operands that depend on earlier ones,
// and values derived from the names read.
void Compiler::Special(const Step& step, MacroLine& line) {
  switch (step.op) {
    case Op::IffOperator:
      // Any other first character leaves par[4] unwritten.
      if (line.name2[0] == '<') Set(line, 4, 2);
      if (line.name2[0] == '=') Set(line, 4, 1);
      if (line.name2[0] == '>') Set(line, 4, 0);
      return;
    case Op::Copy:
      // If the source slot was read, its value is copied. For EFFECT the fourth number replaces
      // the third; for EFFECTVOLUME the second number replaces the first.
      if (line.written & SlotPar(step.b)) Set(line, step.a, line.par[step.b]);
      return;
    case Op::AnimaTail:
      // ANIMA reads a fifth number into par[5] only when its third number is 3 to 6.
      if (line.par[3] >= 3 && line.par[3] <= 6) Do(N(5), line);
      return;
    case Op::WalkEffectTail:
      // WALKEFFECT reads three more numbers into par[2], par[3] and par[6] only when the person is
      // not the hero.
      if (line.par[4] != kHeroPerson) Do(N(2), line), Do(N(3), line), Do(N(6), line);
      return;
    case Op::MusicName:
      return ReadMusicName(line);
    case Op::RuskTempo:
      return Set(line, 1, Same(line.name1, "FREE") ? 0 : 1);
    case Op::ScrollSide:
      return Set(line, 3, line.name1[0] == 'L' ? 0 : 1);
    case Op::TakeSprite: {
      int16_t e = line.par[2];
      // par[2] holds the element index resolved just before. A miss (-1) or an index past the
      // element count gives -1.
      return Set(line, 1, e >= 0 && e < s_.element_count ? s_.element[static_cast<size_t>(e)].current_sprite : -1);
    }
    default:
      return;
  }
}

// MUSIC's name: cut after the first '-' past its first letter, then "22.PMS".
void Compiler::ReadMusicName(MacroLine& line) {
  // "ROCK-A" becomes "ROCK-22.PMS" and "ROCK" becomes "ROCK22.PMS". A dash in first place is not
  // searched, so "-A" becomes "-A22.PMS".
  if (!ReadText(line.name1)) return;
  line.written |= kSlotName1;
  if (char* dash = std::strchr(line.name1 + 1, '-'); dash && line.name1[0]) dash[1] = 0;
  size_t n = std::strlen(line.name1);
  CopyText(line.name1 + n, kOperandSize - n, "22.PMS");
}

}  // namespace

namespace scene_internal {

// Lists the kForms keywords that have no command code, so a misspelled keyword in the operand
// table can be found.
std::vector<std::string> UnknownFormKeywords() {
  std::vector<std::string> unknown;
  for (const Form& f : kForms)
    for (const char* k : f.keywords)
      if (CodeOf(k) <= 0) unknown.emplace_back(k);
  return unknown;
}

int16_t CompileMacros(SceneTables& s, std::span<const uint8_t> text, std::string_view file) {
  Compiler compiler(s, text, file);
  s.macro_count = compiler.Run();
  return s.macro_count;
}

}  // namespace scene_internal

// The counters are cleared first, so a missing or empty file leaves an empty macro table.
int16_t LoadMacros(const char* name) {
  SceneTables& s = Scene();
  s.if_depth = 0;
  s.macro_count = 0;
  s.line_count = 0;
  std::optional<Bytes> text = LoadText(Archive::Scene, name);
  if (!text || text->empty()) return 0;
  return CompileMacros(s, *text, name);
}

// "*NAME" gives the variable's index (0 when unknown) and returns true; any other text gives its
// decimal value and returns false.
bool IsVariable(const char* t, int16_t& w, const char* /*comm*/) {
  if (t[0] != '*') {
    w = DecimalValue(t);
    return false;
  }
  int16_t index = VariableIndex(Variables(), t + 1);
  w = index < 0 ? 0 : index;
  return true;
}

// Returns true when any after-take flag is nonzero.
bool AnyAfterTake() {
  for (uint8_t flag : Scene().after_take)
    if (flag) return true;
  return false;
}

bool IsMacro(const char* t) {
  const SceneTables& s = Scene();
  for (int i = 0; i < s.macro_count; ++i)
    if (Same(s.macro[static_cast<size_t>(i)].name, t)) return true;
  return false;
}
