#pragma once
// The crash report's words, made without allocating: the crash handler runs
// inside a signal handler, where nothing that may lock or allocate (stdio,
// new, the file layer) can be called. Everything here writes into a buffer the
// caller owns and cuts what does not fit.
#include <cstddef>
#include <cstdint>
#include <string_view>

// Text appended to a fixed buffer; what does not fit is dropped (Cut() says
// so). The buffer always ends with a NUL.
class SafeText {
 public:
  SafeText(char* buffer, size_t capacity);
  SafeText& Add(std::string_view text);
  SafeText& Add(char c);
  // Upper-case hexadecimal, at least `digits` digits (zero-padded).
  SafeText& AddHex(uint64_t value, int digits);
  SafeText& AddDecimal(int64_t value);
  std::string_view View() const { return {buffer_, size_}; }
  size_t Size() const { return size_; }
  bool Cut() const { return cut_; }
  void Clear();

 private:
  char* buffer_;
  size_t capacity_, size_ = 0;
  bool cut_ = false;
};

// The codes of the report's exception name table. A fault of this host is
// given the code of the exception it corresponds to (ExceptionCodeOf).
enum : uint32_t {
  kAccessViolation = 0xC0000005,
  kDatatypeMisalignment = 0x80000002,
  kBreakpoint = 0x80000003,
  kSingleStep = 0x80000004,
  kArrayBoundsExceeded = 0xC000008C,
  kFloatDenormalOperand = 0xC000008D,
  kFloatDivideByZero = 0xC000008E,
  kFloatInexactResult = 0xC000008F,
  kFloatInvalidOperation = 0xC0000090,
  kFloatOverflow = 0xC0000091,
  kFloatStackCheck = 0xC0000092,
  kFloatUnderflow = 0xC0000093,
  kIntegerDivideByZero = 0xC0000094,
  kIntegerOverflow = 0xC0000095,
  kPrivilegedInstruction = 0xC0000096,
  kInPageError = 0xC0000006,
  kIllegalInstruction = 0xC000001D,
  kNoncontinuableException = 0xC0000025,
  kStackOverflow = 0xC00000FD,
  kInvalidDisposition = 0xC0000026,
  kGuardPageViolation = 0x80000001,
  kInvalidHandle = 0xC0000008,
  kUnknownException = 0,  // an uncaught C++ exception has no code of its own
};

// The exception's name from the table, searched in order: "ACCESS
// VIOLATION", ..., "UNKNOWN EXCEPTION" for a code the table lacks.
const char* ExceptionName(uint32_t code);

// A fault as the host's signal reports it.
enum class FaultSignal { Segv, Bus, Fpe, Ill, Abrt, Other };
struct Fault {
  FaultSignal signal = FaultSignal::Other;
  int code = 0;             // the signal's si_code
  uint64_t pc = 0;          // the faulting instruction
  uint64_t address = 0;     // the address the instruction touched (SIGSEGV, SIGBUS)
  uint64_t sp = 0;          // the stack pointer when it faulted
  bool write = false;       // SIGSEGV: the access was a write
  bool uncaught = false;    // an uncaught C++ exception ended the program (SIGABRT)
};

// The table's code for a fault: SIGSEGV is an access violation, or a stack
// overflow when the address lies just around the stack pointer; SIGFPE,
// SIGBUS and SIGILL by their si_code; abort is a non-continuable exception,
// and an uncaught C++ exception has none (named "UNKNOWN EXCEPTION").
uint32_t ExceptionCodeOf(const Fault& fault);

// Where the faulting instruction lies: empty, or the source file, the
// function and the line.
struct CodeLocation {
  std::string_view source, function;
  int line = 0;
  bool Known() const { return !source.empty() || !function.empty(); }
};

// The report's first paragraph:
//   Exception at EIP=$<address>: * <name> *\n<location> [while attempting to
//   read|write memory at $<address>\n]
// where <location> is "At: <source>\nIn Function:  <function>,  Line: <line>"
// or nothing. Addresses are written whole (16 digits on a 64-bit host); the
// access line comes for an access violation only.
void FormatReportHead(SafeText& out, const Fault& fault, const CodeLocation& where);

// A function's name as a reader knows it, from the linkage name the debug
// information gives: "_ZN12_GLOBAL__N_18NullReadEv" is
// "(anonymous namespace)::NullRead". Nested and plain names, constructors and
// destructors; template arguments show as "<...>". A name it does not read
// (an operator, a local name) is given as it is.
void AddReadableFunctionName(SafeText& out, std::string_view linkage_name);

// The UTC time `seconds` since 1970 as "YYYYMMDD-HHMMSS" (a crash folder's
// name sorts by time).
void AddUtcStamp(SafeText& out, int64_t seconds);
