// The crash report's words, made without allocating: numbers written by hand
// (whole 64-bit addresses), the exception names, the report's first
// paragraph, the host's faults mapped onto the names, the readable function
// names and the crash folders' time stamps.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/crash_text.h"

namespace {

std::string Text(void (*fill)(SafeText&)) {
  char buffer[512];
  SafeText text(buffer, sizeof buffer);
  fill(text);
  return std::string(text.View());
}

TEST(CrashText, NumbersAreWrittenWholeAndWhatDoesNotFitIsCut) {
  EXPECT_EQ(Text([](SafeText& t) { t.AddHex(0x00007F12345678ABull, 16); }), "00007F12345678AB");
  EXPECT_EQ(Text([](SafeText& t) { t.AddHex(0xFFFFFFFFFFFFFFFFull, 16); }), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(Text([](SafeText& t) { t.AddHex(0, 4); }), "0000");
  EXPECT_EQ(Text([](SafeText& t) { t.AddDecimal(0).Add(' ').AddDecimal(-42).Add(' ').AddDecimal(1234567890123); }),
            "0 -42 1234567890123");
  EXPECT_EQ(Text([](SafeText& t) { t.AddDecimal(std::numeric_limits<int64_t>::min()); }),
            "-9223372036854775808");

  char small[6];
  SafeText cut(small, sizeof small);
  cut.Add("abc").AddHex(0xABCDEF, 6);
  EXPECT_EQ(cut.View(), "abcAB");  // the last byte keeps the NUL
  EXPECT_TRUE(cut.Cut());
  EXPECT_EQ(small[5], '\0');
}

TEST(CrashText, ExceptionNamesComeFromTheTableAndAnUnknownCodeHasItsName) {
  EXPECT_STREQ(ExceptionName(kAccessViolation), "ACCESS VIOLATION");
  EXPECT_STREQ(ExceptionName(kStackOverflow), "STACK OVERFLOW");
  EXPECT_STREQ(ExceptionName(kInvalidHandle), "INVALID HANDLE");
  EXPECT_STREQ(ExceptionName(0xE06D7363), "UNKNOWN EXCEPTION");
  EXPECT_STREQ(ExceptionName(0), "UNKNOWN EXCEPTION");
}

TEST(CrashText, TheFirstParagraphKeepsTheOldWordsWithWholeAddresses) {
  const struct {
    const char* what;
    Fault fault;
    CodeLocation where;
    const char* text;
  } cases[] = {
      {"a write to 0, placed",
       {FaultSignal::Segv, 2, 0x55550000DEADBEEF, 0, 0x7FFC00000000, true, false},
       {"src/shell/crash_test.cpp", "CrashByNullWrite", 37},
       "Exception at EIP=$55550000DEADBEEF: * ACCESS VIOLATION *\nAt: src/shell/crash_test.cpp\n"
       "In Function:  CrashByNullWrite,  Line: 37 while attempting to write memory at $0000000000000000\n"},
      {"a read without a location: the line break and a blank",
       {FaultSignal::Segv, 1, 0x401000, 0x10, 0x7FFC00000000, false, false},
       {},
       "Exception at EIP=$0000000000401000: * ACCESS VIOLATION *\n while attempting to read memory at "
       "$0000000000000010\n"},
      {"no access line but for an access violation",
       {FaultSignal::Fpe, FPE_INTDIV, 0x401000, 0, 0, false, false},
       {},
       "Exception at EIP=$0000000000401000: * INTEGER DIVIDE BY ZERO *\n "},
  };
  for (const auto& c : cases) {
    char buffer[512];
    SafeText text(buffer, sizeof buffer);
    FormatReportHead(text, c.fault, c.where);
    EXPECT_EQ(text.View(), c.text) << c.what;
  }
}

TEST(CrashText, TheHostsFaultsTakeTheNamesOfTheTable) {
  constexpr uint64_t kStack = 0x7FFC00100000;
  const struct {
    Fault fault;
    const char* name;
  } cases[] = {
      {{FaultSignal::Segv, SEGV_MAPERR, 1, 0, kStack}, "ACCESS VIOLATION"},
      {{FaultSignal::Segv, SEGV_MAPERR, 1, kStack - 8, kStack}, "STACK OVERFLOW"},
      {{FaultSignal::Segv, SEGV_ACCERR, 1, kStack + 4000, kStack}, "STACK OVERFLOW"},
      {{FaultSignal::Segv, SEGV_ACCERR, 1, kStack - (1 << 20), kStack}, "ACCESS VIOLATION"},
      {{FaultSignal::Bus, BUS_ADRALN}, "DATATYPE MISALIGNMENT"},
      {{FaultSignal::Bus, BUS_ADRERR}, "IN PAGE ERROR"},
      {{FaultSignal::Fpe, FPE_INTDIV}, "INTEGER DIVIDE BY ZERO"},
      {{FaultSignal::Fpe, FPE_INTOVF}, "INTEGER OVERFLOW"},
      {{FaultSignal::Fpe, FPE_FLTDIV}, "FLOAT DIVIDE BY ZERO"},
      {{FaultSignal::Fpe, FPE_FLTINV}, "FLOAT INVALID OPERATION"},
      {{FaultSignal::Fpe, FPE_FLTSUB}, "ARRAY BOUNDS EXCEEDED"},
      {{FaultSignal::Ill, ILL_ILLOPC}, "ILLEGAL INSTRUCTION"},
      {{FaultSignal::Ill, ILL_PRVOPC}, "PRIVILEGED INSTRUCTION"},
      {{FaultSignal::Abrt, 0}, "NONCONTINUABLE EXCEPTION"},
      {{FaultSignal::Abrt, 0, 0, 0, 0, false, true}, "UNKNOWN EXCEPTION"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(ExceptionName(ExceptionCodeOf(c.fault)), c.name)
        << static_cast<int>(c.fault.signal) << " code " << c.fault.code << " at " << c.fault.address;
  }
}

TEST(CrashText, LinkageNamesAreReadAndWhatIsNotReadIsGivenAsItIs) {
  const struct {
    const char* linkage;
    const char* readable;
  } cases[] = {
      {"main", "main"},
      {"_Z15CrashByNullReadv", "CrashByNullRead"},
      {"_ZL8OnSignaliP9siginfo_tPv", "OnSignal"},
      {"_ZN12_GLOBAL__N_115CrashByNullReadEv", "(anonymous namespace)::CrashByNullRead"},
      {"_ZN5Mixer6RenderEPsi", "Mixer::Render"},
      {"_ZNK6Figure4DrawEv", "Figure::Draw"},
      {"_ZN5MixerC2Ev", "Mixer::Mixer"},
      {"_ZN5MixerD1Ev", "Mixer::~Mixer"},
      {"_ZNSt6vectorIiSaIiEE9push_backEOi", "std::vector<...>::push_back"},
      {"_ZN3Box4FindI4EdgeEEvT_", "Box::Find<...>"},
      {"_ZSt9terminatev", "std::terminate"},
      {"_ZN3BoxplERKS_", "_ZN3BoxplERKS_"},  // an operator
      {"_ZN3Box", "_ZN3Box"},                // cut short
      {"_Z999x", "_Z999x"},                  // a length beyond the name
  };
  for (const auto& c : cases) {
    char buffer[256];
    SafeText text(buffer, sizeof buffer);
    AddReadableFunctionName(text, c.linkage);
    EXPECT_EQ(text.View(), c.readable) << c.linkage;
  }
}

TEST(CrashText, CrashFoldersAreNamedByTheirUtcTime) {
  const struct {
    int64_t seconds;
    const char* stamp;
  } cases[] = {
      {0, "19700101-000000"},
      {951782399, "20000228-235959"},
      {951782400, "20000229-000000"},
      {1797183171, "20261213-173251"},
      {4102444800, "21000101-000000"},
  };
  for (const auto& c : cases) {
    char buffer[32];
    SafeText text(buffer, sizeof buffer);
    AddUtcStamp(text, c.seconds);
    EXPECT_EQ(text.View(), c.stamp) << c.seconds;
  }
}

}  // namespace
