// The linker map's reader of the crash report: the function and the line of
// an address, relocated by the anchor symbol; bounded against maps that are
// malformed, too long, or lack the anchor.
#include <gtest/gtest.h>

#include <string>

#include "platform/crash_map.h"

namespace {

// A map in the old linker's layout: the program's anchor " AppWin" lies at
// 0x00433000 in the map; here it is placed at 0x10433000 (delta 0x10000000).
constexpr uint64_t kAnchorAddress = 0x10433000;
constexpr uint64_t kDelta = 0x10000000;

std::string Map(const std::string& symbols, const std::string& lines) {
  return " rusk\n\n Timestamp is 3a1f2b3c (Mon Jan 01 00:00:00 2001)\n\n"
         " Preferred load address is 00400000\n\n"
         " Start         Length     Name                   Class\n"
         " 0001:00000000 0002a000H .text                   CODE\n"
         " 0002:00000000 00004000H .data                   DATA\n\n"
         "  Address         Publics by Value              Rva+Base     Lib:Object\n\n" +
         symbols + "\n entry point at        0001:00000000\n\n" + lines;
}

const std::string kSymbols =
    " 0001:00000000       _WinMain@16                00401000 f   main.obj\n"
    " 0001:00000100       ?DrawScene@@YAXXZ          00401100 f   draw.obj\n"
    " 0001:00000400       ?PlayMusic@@YAXH@Z         00401400 f   sound.obj\n"
    " 0002:00000000       ?AppWin@@3PAUHWND__@@A     00433000     main.obj\n";
const std::string kLines =
    "Line numbers for .\\draw.obj(c:\\rusk\\draw.cpp) segment .text\n\n"
    "    10 0001:00000100    12 0001:00000120    15 0001:00000180\n\n"
    "Line numbers for .\\sound.obj(c:\\rusk\\sound.cpp) segment .text\n\n"
    "    40 0001:00000400    41 0001:00000410\n";

TEST(CrashMap, AnAddressIsPlacedInItsFunctionAndLineByTheAnchor) {
  const std::string map = Map(kSymbols, kLines);
  const struct {
    uint64_t address;
    const char* function;
    const char* source;
    int line;
  } cases[] = {
      {0x00401130 + kDelta, " DrawScene", ".\\draw.obj(c:\\rusk\\draw.cpp)", 12},
      {0x00401180 + kDelta, " DrawScene", ".\\draw.obj(c:\\rusk\\draw.cpp)", 15},
      {0x00401500 + kDelta, " PlayMusic", ".\\sound.obj(c:\\rusk\\sound.cpp)", 41},
      {0x00401010 + kDelta, "_WinMain", "", 0},  // no line lies at or below it
  };
  for (const auto& c : cases) {
    MapLocation where;
    ASSERT_TRUE(LocateInMap(map, c.address, " AppWin", kAnchorAddress, where)) << c.address;
    EXPECT_STREQ(where.function, c.function);
    EXPECT_STREQ(where.source, c.source);
    EXPECT_EQ(where.line, c.line);
  }
}

std::string Words(int count) {
  std::string words;
  for (int i = 0; i < count; ++i) words += "w ";
  return words;
}

TEST(CrashMap, NothingIsPlacedByAMapItCannotTrust) {
  MapLocation where;
  const uint64_t address = 0x00401130 + kDelta;
  const struct {
    const char* what;
    std::string map;
    uint64_t address;
  } cases[] = {
      // The old reader relocated by the anchor's real address itself here.
      {"no anchor", Map(kSymbols.substr(0, kSymbols.rfind(" 0002")), kLines), address},
      // The old reader named the first symbol.
      {"below every symbol", Map(kSymbols, kLines), 0x00400000 + kDelta},
      {"no heading", "just words\n", address},
      {"a heading beyond its limit", Words(kMapHeadingTokens) + Map(kSymbols, kLines), address},
      {"a table that never ends", Map(kSymbols, kLines).substr(0, Map(kSymbols, kLines).find(" entry")), address},
      {"a malformed symbol", Map(" 0001-00000000 _x 00401000 f a.obj\n" + kSymbols, kLines), address},
      {"a load address that is no number", Map(" 0001:00000000 _x 0040zz00 f a.obj\n" + kSymbols, kLines), address},
      {"a symbol with no name before its @", Map(" 0001:00000000 @16 00401000 f a.obj\n" + kSymbols, kLines), address},
      {"a symbol whose name starts with a NUL byte",
       Map(std::string(" 0001:00000000 ") + '\0' + "x 00401000 f a.obj\n" + kSymbols, kLines), address},
      {"empty", "", address},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(LocateInMap(c.map, c.address, " AppWin", kAnchorAddress, where)) << c.what;
  }
  std::string symbols;
  for (int i = 0; i <= kMapSymbols; ++i) symbols += " 0001:00000000 _f 00401000 f a.obj\n";
  EXPECT_FALSE(LocateInMap(Map(symbols + kSymbols, kLines), address, " AppWin", kAnchorAddress, where))
      << "more symbols than the table holds";
}

TEST(CrashMap, LongNamesAreCutAndABrokenSectionKeepsWhatWasFound) {
  const std::string long_name(300, 'N'), long_source(300, 'S');
  const std::string symbols = " 0001:00000100 ?" + long_name + "@@YAXXZ 00401100 f draw.obj\n" +
                              kSymbols.substr(kSymbols.find(" 0002"));
  const std::string lines = "Line numbers for " + long_source + " segment .text\n 10 0001:00000100 11 0001:0000";
  MapLocation where;
  ASSERT_TRUE(LocateInMap(Map(symbols, lines), 0x00401200 + kDelta, " AppWin", kAnchorAddress, where));
  EXPECT_EQ(std::string(where.function), " " + long_name.substr(0, 63));
  EXPECT_EQ(std::string(where.source), long_source.substr(0, 127));
  EXPECT_EQ(where.line, 10);
}

TEST(CrashMap, HexadecimalNumbersHaveOneToSixteenDigits) {
  EXPECT_EQ(HexToNumber("00401000"), 0x00401000u);
  EXPECT_EQ(HexToNumber("aBcD"), 0xABCDu);
  EXPECT_EQ(HexToNumber("FFFFFFFFFFFFFFFF"), 0xFFFFFFFFFFFFFFFFu);
  EXPECT_EQ(HexToNumber(""), 0u);
  EXPECT_EQ(HexToNumber("10000000000000000"), 0u);
  EXPECT_EQ(HexToNumber("12G4"), 0u);
}

}  // namespace
