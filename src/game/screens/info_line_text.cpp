// What the information line names: the carried object under the pointer
// in the open menubar, or the element, person or area under the hot spot,
// described by "ELEM.LST".
#include <string>
#include <string_view>

#include "game/screens/pointing.h"
#include "game/screens/menubar.h"
#include "game/session/session.h"
#include "game/session/session_loop_local.h"

namespace {

// The last target described, with the list it was looked up in and its
// text: a pointer resting on something does not search the list again every
// frame. Keyed by the list itself, so a new list is searched afresh.
struct Described {
  PointedTarget target;
  std::string_view list;
  std::string text;
};
Described described;  // per process, checked against the list on every use

std::string_view ItemList() {
  const Bytes* list = SessionResourceBytes("ELEM.LST");
  return list ? std::string_view(reinterpret_cast<const char*>(list->data()), list->size()) : std::string_view();
}

// A person without a description goes by the name the scene gives it,
// capitalised ("MARTA" shows as "Marta"), "_" as spaces.
std::string PersonName(const std::string& name) {
  std::string out = name;
  for (size_t i = 0; i < out.size(); ++i) {
    char& c = out[i];
    if (c == '_') c = ' ';
    else if (i > 0 && out[i - 1] != ' ' && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

std::string session_loop_internal::InfoTextOfSlot(int slot) {
  if (slot < 0 || slot >= kCarriedSlots) return {};
  const CarriedObject& o = Menubar().slot[static_cast<size_t>(slot)];
  return o.carried ? OpisEl(ItemList(), o.name) : std::string();
}

std::string session_loop_internal::InfoTextAt(int x, int y) {
  PointedTarget target = TargetAt(x, y);
  if (target.kind == PointedTarget::kNone) return {};
  const std::string_view list = ItemList();
  if (target.kind == described.target.kind && target.name == described.target.name &&
      list.data() == described.list.data() && list.size() == described.list.size())
    return described.text;
  std::string text = FindDescription(list, target.name);
  if (text.empty() && target.kind == PointedTarget::kPerson) text = PersonName(target.name);
  described = {std::move(target), list, text};
  return text;
}
