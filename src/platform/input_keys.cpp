// The one table of keys: HID usage (the devices' numbering), the game's scan
// code and the name the journal writes; and the characters keys give alone.
#include <array>
#include <cstddef>

#include "platform/input.h"

namespace {

// One key as the journal and the game both know it. Scan codes can repeat: usages 49 and 50 share
// 0x2B.
struct KeyRow {
  int usage;          // USB HID usage
  int scancode;       // keyboard scan code, set 1 (extended keys with 0x80)
  const char* name;   // the journal's name of the key
};

// Every lookup below searches these 106 rows in order, so for a repeated scan code the earlier row
// wins. Usages 0 to 3, 102 to 223 and those above 231 have no row.
constexpr KeyRow kKeys[] = {
    {4, 0x1E, "A"}, {5, 0x30, "B"}, {6, 0x2E, "C"}, {7, 0x20, "D"}, {8, 0x12, "E"},
    {9, 0x21, "F"}, {10, 0x22, "G"}, {11, 0x23, "H"}, {12, 0x17, "I"}, {13, 0x24, "J"},
    {14, 0x25, "K"}, {15, 0x26, "L"}, {16, 0x32, "M"}, {17, 0x31, "N"}, {18, 0x18, "O"},
    {19, 0x19, "P"}, {20, 0x10, "Q"}, {21, 0x13, "R"}, {22, 0x1F, "S"}, {23, 0x14, "T"},
    {24, 0x16, "U"}, {25, 0x2F, "V"}, {26, 0x11, "W"}, {27, 0x2D, "X"}, {28, 0x15, "Y"},
    {29, 0x2C, "Z"},
    {30, 0x02, "1"}, {31, 0x03, "2"}, {32, 0x04, "3"}, {33, 0x05, "4"}, {34, 0x06, "5"},
    {35, 0x07, "6"}, {36, 0x08, "7"}, {37, 0x09, "8"}, {38, 0x0A, "9"}, {39, 0x0B, "0"},
    {40, 0x1C, "Return"}, {41, 0x01, "Escape"}, {42, 0x0E, "Backspace"}, {43, 0x0F, "Tab"},
    {44, 0x39, "Space"}, {45, 0x0C, "-"}, {46, 0x0D, "="}, {47, 0x1A, "["}, {48, 0x1B, "]"},
    {49, 0x2B, "\\"}, {50, 0x2B, "#"}, {51, 0x27, ";"}, {52, 0x28, "'"}, {53, 0x29, "`"},
    {54, 0x33, ","}, {55, 0x34, "."}, {56, 0x35, "/"}, {57, 0x3A, "CapsLock"},
    {58, 0x3B, "F1"}, {59, 0x3C, "F2"}, {60, 0x3D, "F3"}, {61, 0x3E, "F4"}, {62, 0x3F, "F5"},
    {63, 0x40, "F6"}, {64, 0x41, "F7"}, {65, 0x42, "F8"}, {66, 0x43, "F9"}, {67, 0x44, "F10"},
    {68, 0x57, "F11"}, {69, 0x58, "F12"},
    {70, 0xB7, "PrintScreen"}, {71, 0x46, "ScrollLock"}, {72, 0xC5, "Pause"},
    {73, 0xD2, "Insert"}, {74, 0xC7, "Home"}, {75, 0xC9, "PageUp"}, {76, 0xD3, "Delete"},
    {77, 0xCF, "End"}, {78, 0xD1, "PageDown"}, {79, 0xCD, "Right"}, {80, 0xCB, "Left"},
    {81, 0xD0, "Down"}, {82, 0xC8, "Up"}, {83, 0x45, "Numlock"},
    {84, 0xB5, "Keypad /"}, {85, 0x37, "Keypad *"}, {86, 0x4A, "Keypad -"},
    {87, 0x4E, "Keypad +"}, {88, 0x9C, "Keypad Enter"},
    {89, 0x4F, "Keypad 1"}, {90, 0x50, "Keypad 2"}, {91, 0x51, "Keypad 3"},
    {92, 0x4B, "Keypad 4"}, {93, 0x4C, "Keypad 5"}, {94, 0x4D, "Keypad 6"},
    {95, 0x47, "Keypad 7"}, {96, 0x48, "Keypad 8"}, {97, 0x49, "Keypad 9"},
    {98, 0x52, "Keypad 0"}, {99, 0x53, "Keypad ."}, {100, 0x56, "NonUSBackslash"},
    {101, 0xDD, "Application"},
    {224, 0x1D, "Left Ctrl"}, {225, 0x2A, "Left Shift"}, {226, 0x38, "Left Alt"},
    {227, 0xDB, "Left GUI"}, {228, 0x9D, "Right Ctrl"}, {229, 0x36, "Right Shift"},
    {230, 0xB8, "Right Alt"}, {231, 0xDC, "Right GUI"},
};

// Linear search by usage; nullptr for a usage without a row, which the callers turn into 0 or an
// empty name.
const KeyRow* RowOfUsage(int usage) {
  for (const KeyRow& row : kKeys) {
    if (row.usage == usage) return &row;
  }
  return nullptr;
}

// The keypad keys that give a digit or "." with Num Lock on.
struct KeypadDigit {
  int scancode;
  char digit;
};
// Consulted only while Num Lock is on. The scan codes match the keypad rows of kKeys, e.g. Keypad
// 7 (usage 95) is 0x47 and gives '7'.
constexpr KeypadDigit kKeypadDigits[] = {
    {0x52, '0'}, {0x4F, '1'}, {0x50, '2'}, {0x51, '3'}, {0x4B, '4'}, {0x4C, '5'},
    {0x4D, '6'}, {0x47, '7'}, {0x48, '8'}, {0x49, '9'}, {0x53, '.'},
};

// Keys whose character does not depend on the layout or a text event.
struct FixedChar {
  int scancode;
  char character;
};
// Control characters as plain numbers: either Enter key gives 13, Backspace 8, Tab 9 and Escape
// 27. Keypad / (0xB5) gives '/' whatever Num Lock says.
constexpr FixedChar kFixedChars[] = {
    {0xB5, '/'}, {0x9C, 13}, {0x1C, 13}, {0x0E, 8}, {0x0F, 9}, {0x01, 27},
};

}  // namespace

// 0 is also the answer for an unknown usage, and ApplyKey drops any key event whose usage maps to
// 0.
int ScanCodeOfUsage(int usage) {
  const KeyRow* row = RowOfUsage(usage);
  return row ? row->scancode : 0;
}

// The first row with the code wins, so 0x2B always maps back to usage 49 and never to 50. Code 0
// gives 0 because no row has it.
int UsageOfScanCode(int scancode) {
  for (const KeyRow& row : kKeys) {
    if (row.scancode == scancode) return row.usage;
  }
  return 0;
}

// The view points into the static table, so it stays valid for the whole run; an unknown usage
// gives an empty view.
std::string_view UsageName(int usage) {
  const KeyRow* row = RowOfUsage(usage);
  return row ? std::string_view(row->name) : std::string_view();
}

// Exact, case-sensitive match in table order: "Keypad 7" gives 95, but "keypad 7" gives 0.
int UsageOfName(std::string_view name) {
  for (const KeyRow& row : kKeys) {
    if (name == row.name) return row.usage;
  }
  return 0;
}

// Keypad digits are tried first and only with Num Lock on. With it off, 0x47 finds no fixed entry
// and gives 0, while 0x9C still gives 13.
int Scan2Ascii(int scancode) {
  if (NumLockOn()) {
    for (const KeypadDigit& k : kKeypadDigits) {
      if (k.scancode == scancode) return k.digit;
    }
  }
  for (const FixedChar& k : kFixedChars) {
    if (k.scancode == scancode) return k.character;
  }
  return 0;
}
