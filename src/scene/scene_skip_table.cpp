// The exit table: where the Backspace key leads from certain scenes.
#include "scene/scene_local.h"

using namespace scene_internal;

namespace {

// Copies the destination name into the slot and records the entry number and condition index.
// Condition -1 marks an exit that always holds, and whatever the slot held before is overwritten.
void SetTarget(SkipTarget& target, int thr, const char* dest, int condition) {
  CopyText(target.scene, dest);
  target.entry = thr;
  target.condition = condition;
}

// Appends a variable/value test and returns its index, which a target then stores. When the table
// is full it reports and returns -2, which Holds treats as never true, so that exit is never
// taken.
int AddCondition(const char* VarCond, int ValCond) {
  SkipTableData& t = SkipTable();
  if (t.condition_count >= kMaxSkipConditions) {
    Report(Severity::Loud, "exit table", "more than %d exit conditions: %s refused", kMaxSkipConditions, VarCond);
    return -2;
  }
  SkipCondition& c = t.condition[static_cast<size_t>(t.condition_count)];
  CopyText(c.variable, VarCond);
  c.value = ValCond;
  return t.condition_count++;
}

// Scene numbers outside 0 to kSkipScenes-1 are ignored by the setters and give no exit in
// FindSkipExit.
bool InRange(int from) { return from >= 0 && from < kSkipScenes; }

// A negative entry means the slot holds no exit, and -1 as condition means unconditional. Any
// other index outside the condition count, such as AddCondition's -2, fails.
bool Holds(const SkipTarget& target) {
  if (target.entry < 0) return false;
  if (target.condition == -1) return true;
  if (target.condition < 0 || target.condition >= SkipTable().condition_count) return false;
  const SkipCondition& c = SkipTable().condition[static_cast<size_t>(target.condition)];
  return GetVariable(c.variable) == c.value;
}

}  // namespace

void SetToSkipTbl(int from, int thr, const char* dest) {
  if (InRange(from)) SetTarget(SkipTable().first[static_cast<size_t>(from)], thr, dest, -1);
}

void SetToSkipTbl2(int from, int thr, const char* dest) {
  if (InRange(from)) SetTarget(SkipTable().alternative[static_cast<size_t>(from)], thr, dest, -1);
}

void SetToSkipTbl(int from, int thr, const char* dest, const char* VarCond, int ValCond) {
  if (InRange(from)) SetTarget(SkipTable().first[static_cast<size_t>(from)], thr, dest, AddCondition(VarCond, ValCond));
}

void SetToSkipTbl2(int from, int thr, const char* dest, const char* VarCond, int ValCond) {
  if (InRange(from))
    SetTarget(SkipTable().alternative[static_cast<size_t>(from)], thr, dest, AddCondition(VarCond, ValCond));
}

void InitSkipArray() {
  SkipTableData& t = SkipTable();
  t = SkipTableData{};  // every call starts from an empty table, conditions included
  struct Exit {
    int from, thr;
    const char* dest;
  };
  auto add = [](std::initializer_list<Exit> exits) {
    for (const Exit& e : exits) SetToSkipTbl(e.from, e.thr, e.dest);
  };
  add({{0, 0, "SC005B.CCG"}, {7, 7, "SC005B.CCG"}, {9, 7, "SC005B.CCG"}, {20, 20, "SC018.CCG"},
       {11, 11, "SC005B.CCG"}, {13, 11, "SC005B.CCG"}, {14, 11, "SC005B.CCG"}});
  // Scene 3 has two exits on the same variable: value 1 takes SC005B.CCG entry 0 from the first
  // slot, value 0 falls to the alternative SC000B.CCG entry 3, and any other value gives no exit.
  SetToSkipTbl(3, 0, "SC005B.CCG", "ROZMZINSP", 1);
  SetToSkipTbl2(3, 3, "SC000B.CCG", "ROZMZINSP", 0);
  add({{4, 2, "SC006.CCG"},   {2, 2, "SC006.CCG"},   {8, 8, "SC006.CCG"},   {10, 8, "SC006.CCG"},
       {21, 21, "SC019.CCG"}, {12, 12, "SC006.CCG"}, {15, 12, "SC006.CCG"}, {41, 40, "SC039.CCG"},
       {42, 40, "SC039.CCG"}, {43, 40, "SC039.CCG"}, {40, 40, "SC039.CCG"}, {45, 45, "SC039.CCG"},
       {44, 44, "SC039.CCG"}, {53, 53, "SC052.CCG"}, {47, 47, "SC046.CCG"}, {48, 47, "SC046.CCG"},
       {49, 47, "SC046.CCG"}, {51, 47, "SC046.CCG"}, {50, 47, "SC046.CCG"}, {35, 34, "SC033.CCG"},
       {37, 34, "SC033.CCG"}, {34, 34, "SC033.CCG"}});
  // Each pass adds its own condition, so these four scenes use condition slots 2 to 5 after the
  // two of scene 3. The reset at the top keeps repeated calls from growing the count.
  for (int from = 55; from <= 58; ++from) SetToSkipTbl(from, 58, "SC052.CCG", "LANCUCH58", 1);
  add({{60, 60, "SC059.CCG"},   {72, 72, "SC066.CCG"},   {73, 72, "SC066.CCG"},   {62, 62, "SC061.CCG"},
       {64, 64, "SC063.CCG"},   {65, 65, "SC063.CCG"},   {70, 69, "SC068.CCG"},   {69, 69, "SC068.CCG"},
       {71, 69, "SC068.CCG"},   {95, 95, "SC094.CCG"},   {85, 85, "SC084.CCG"},   {76, 76, "SC075.CCG"},
       {79, 79, "SC078.CCG"},   {80, 79, "SC078.CCG"},   {81, 81, "SC078.CCG"},   {105, 105, "SC104.CCG"},
       {103, 103, "SC102.CCG"}, {107, 107, "SC106.CCG"}, {118, 118, "SC111.CCG"}, {119, 119, "SC110.CCG"},
       {114, 113, "SC112.CCG"}, {115, 113, "SC112.CCG"}, {116, 113, "SC112.CCG"}, {113, 113, "SC112.CCG"}});
  SetToSkipTbl(100, 100, "SC101.CCG", "D100OPEN", 1);
  for (int from = 201; from <= 205; ++from) SetToSkipTbl(from, 40, "SC039.CCG");
  for (int from = 207; from <= 210; ++from) SetToSkipTbl(from, 210, "SC061.CCG");
}

// The first slot is tried before the alternative, so when both hold the first wins; `exit` is
// written only when true is returned.
bool FindSkipExit(int scene, SkipTarget& exit) {
  if (!InRange(scene)) return false;
  const SkipTableData& t = SkipTable();
  for (const SkipTarget* target : {&t.first[static_cast<size_t>(scene)], &t.alternative[static_cast<size_t>(scene)]}) {
    if (Holds(*target)) {
      exit = *target;
      return true;
    }
  }
  return false;
}
