// The crash handler of a POSIX host (see crash.h): the fault signals and
// uncaught exceptions, the report (its files: crash_bundle_posix.cpp), and
// the end of the process by the signal.
//
// The old handler shut the devices down, wrote through the file layer and
// showed a message box from inside the fault. None of that is safe there (it
// locks, allocates and talks to the display on a broken process; the file
// layer's Retry/Cancel box can even end the process from inside the handler),
// so this one does only async-signal-safe work, leaves the devices to the
// flags they read (CrashUnderWay) and to the end of the process, and the
// next start says where the report is. Returning from a fault would only
// fault again, so the handler ends the process by the signal's default
// action; a second thread that faults meanwhile waits for that end.
#include "platform/crash_local.h"
#include "platform/crash_map.h"
#include "platform/crash_text.h"

#include <link.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <fstream>
#include <iterator>
#include <typeinfo>

// The anchor a linker map is relocated by: its address here against its
// load address in the map (the old program's main window handle had this
// name).
void* AppWin = nullptr;

namespace crash_internal {

Prepared prepared;

}  // namespace crash_internal

namespace {

using namespace crash_internal;

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kMaxMapBytes = 16u << 20;      // a larger "rmap.map" is not read
constexpr std::string_view kMapAnchor = " AppWin";

// Per-process: the thread that reports (0 until a crash).
std::atomic<long> reporter{0};
// Per-process: an uncaught exception's type and text, set by the terminate
// handler before it aborts.
char uncaught_text[512];
std::atomic<bool> uncaught{false};

// Per-process: the handler's buffers, used once.
char report_buffer[48u << 10];
char readable_buffer[512];
TraceFrame trace[kTraceFrames];
MapLocation map_location;

// ---- Where the fault happened ----

Fault FaultOf(int signal, const siginfo_t* info, const void* context) {
  Fault fault;
  switch (signal) {
    case SIGSEGV: fault.signal = FaultSignal::Segv; break;
    case SIGBUS: fault.signal = FaultSignal::Bus; break;
    case SIGFPE: fault.signal = FaultSignal::Fpe; break;
    case SIGILL: fault.signal = FaultSignal::Ill; break;
    case SIGABRT: fault.signal = FaultSignal::Abrt; break;
    default: break;
  }
  fault.code = info->si_code;
  fault.address = reinterpret_cast<uintptr_t>(info->si_addr);
  fault.uncaught = signal == SIGABRT && uncaught.load();
  const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
  fault.pc = static_cast<uint64_t>(uc->uc_mcontext.gregs[REG_RIP]);
  fault.sp = static_cast<uint64_t>(uc->uc_mcontext.gregs[REG_RSP]);
  fault.write = (uc->uc_mcontext.gregs[REG_ERR] & 2) != 0;  // the page fault's write bit
#elif defined(__aarch64__)
  fault.pc = uc->uc_mcontext.pc;
  fault.sp = uc->uc_mcontext.sp;
#else
  (void)uc;
#endif
  return fault;
}

// Per-process: where the program's own code lies (InstallCrashHandler).
uintptr_t program_start = 0, program_end = 0;

bool InProgram(uint64_t pc) { return pc >= program_start && pc < program_end; }

// The range of the program's own loaded segments.
extern "C" int FindProgram(dl_phdr_info* info, size_t, void*) {
  // The first object listed is the program itself.
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    if (header.p_type != PT_LOAD) continue;
    const uintptr_t start = info->dlpi_addr + header.p_vaddr, end = start + header.p_memsz;
    if (program_start == 0 || start < program_start) program_start = start;
    if (end > program_end) program_end = end;
  }
  return 1;
}

// The report's own files: frames in them are the handler's, not the fault's.
bool IsHandlerFile(std::string_view file) {
  for (const std::string_view own : {"crash_posix.cpp", "crash_trace_posix.cpp"}) {
    if (file.size() >= own.size() && file.substr(file.size() - own.size()) == own) return true;
  }
  return false;
}

// The first frame of the faulting code: the one at the faulting instruction
// (the signal frame gives it exactly), else the first after the handler's.
int FirstFaultFrame(const Fault& fault, int count) {
  for (int i = 0; i < count; ++i)
    if (trace[i].pc == fault.pc) return i;
  int first = 0;
  for (int i = 0; i < count; ++i)
    if (IsHandlerFile(trace[i].file)) first = i + 1;
  return first;
}

// The location: the first frame from `first` in the program's own code with
// debug information (a fault inside a library is placed at its caller), else
// the map's.
CodeLocation LocationOf(const Fault& fault, int first, int count, MapLocation& map_location) {
  CodeLocation where;
  for (int i = first; i < count; ++i) {
    if (trace[i].file[0] == '\0' || IsHandlerFile(trace[i].file) || !InProgram(trace[i].pc)) continue;
    SafeText readable(readable_buffer, sizeof readable_buffer);
    AddReadableFunctionName(readable, trace[i].function);
    where.source = trace[i].file;
    where.function = readable.View();
    where.line = trace[i].line;
    return where;
  }
  if (!prepared.map.empty() &&
      LocateInMap(prepared.map, fault.pc, kMapAnchor, reinterpret_cast<uintptr_t>(&AppWin),
                  map_location)) {
    where.source = map_location.source;
    where.function = map_location.function;
    where.line = map_location.line;
  }
  return where;
}

const char* SignalName(FaultSignal signal) {
  switch (signal) {
    case FaultSignal::Segv: return "SIGSEGV";
    case FaultSignal::Bus: return "SIGBUS";
    case FaultSignal::Fpe: return "SIGFPE";
    case FaultSignal::Ill: return "SIGILL";
    case FaultSignal::Abrt: return "SIGABRT";
    case FaultSignal::Other: break;
  }
  return "a signal";
}

void AddStack(SafeText& out, int first, int count) {
  out.Add("Stack:\n");
  if (count == 0) out.Add("  (not available)\n");
  for (int i = first; i < count; ++i) {
    out.Add("  #").AddDecimal(i - first).Add(" $").AddHex(trace[i].pc, 2 * sizeof(void*)).Add(' ');
    if (trace[i].function[0] != '\0') {
      AddReadableFunctionName(out, trace[i].function);
    } else {
      out.Add("??");
    }
    if (trace[i].file[0] != '\0') out.Add(" at ").Add(trace[i].file).Add(':').AddDecimal(trace[i].line);
    out.Add('\n');
  }
}

// The whole report into report_buffer.
std::string_view FormatReport(const Fault& fault, const char* bundle) {
  const int count = CollectTrace(trace, kTraceFrames);
  const int first = FirstFaultFrame(fault, count);
  const CodeLocation where = LocationOf(fault, first, count, map_location);
  SafeText out(report_buffer, sizeof report_buffer);
  FormatReportHead(out, fault, where);
  if (ExceptionCodeOf(fault) != kAccessViolation) out.Add('\n');
  out.Add('\n');
  if (fault.uncaught) out.Add("Uncaught exception: ").Add(uncaught_text).Add('\n');
  out.Add("Signal: ").Add(SignalName(fault.signal)).Add(" (code ").AddDecimal(fault.code);
  out.Add("), thread ").AddDecimal(reporter.load()).Add(", frame ");
  out.AddDecimal(static_cast<int64_t>(frame.load())).Add(", ").AddDecimal(time_ms.load()).Add(" ms\n");
  AddStack(out, first, count);
  if (bundle[0] != '\0') out.Add("Crash bundle: ").Add(bundle).Add('\n');
  return out.View();
}

// ---- The end ----

// Ends the process by `signal` with its default action.
[[noreturn]] void DieBy(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
  _exit(128 + signal);  // not reached: the default action ends the process
}

void Report(const Fault& fault) {
  MarkCrashUnderWay();
  const char* bundle = MakeBundleFolder();
  const std::string_view report = FormatReport(fault, bundle);
  WriteAll(STDERR_FILENO, report);
  WriteReportFiles(bundle, report);
}

extern "C" void OnFault(int signal, siginfo_t* info, void* context) {
  const long self = syscall(SYS_gettid);
  long none = 0;
  if (!reporter.compare_exchange_strong(none, self)) {
    if (none == self) DieBy(signal);  // the report itself faulted
    for (;;) pause();                 // another thread reports; the process ends with it
  }
  Report(FaultOf(signal, info, context));
  DieBy(signal);
}

// An uncaught exception: its type and text for the report, then abort (in
// ordinary context, so the description may allocate). The first thread to
// come here describes its exception; the report is of that one.
void OnTerminate() {
  static std::atomic<bool> described{false};
  std::exception_ptr current = std::current_exception();
  if (current && !described.exchange(true)) {
    int status = 0;
    const std::type_info* type = abi::__cxa_current_exception_type();
    char* name = type ? abi::__cxa_demangle(type->name(), nullptr, nullptr, &status) : nullptr;
    const char* what = "";
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    std::snprintf(uncaught_text, sizeof uncaught_text, "%s%s%s",
                  name ? name : (type ? type->name() : "?"), what[0] ? ": " : "", what);
    uncaught.store(true);
  }
  std::abort();
}

// ---- Start-up ----

std::string ReadMapBesideProgram() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const std::filesystem::path map = program.parent_path() / "rmap.map";
  const auto size = std::filesystem::file_size(map, ec);
  if (ec || size > kMaxMapBytes) return {};
  std::ifstream in(map, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool CopyPath(const std::filesystem::path& from, char* to, size_t capacity) {
  const std::string text = from.string();
  if (text.size() >= capacity) return false;
  std::memcpy(to, text.c_str(), text.size() + 1);
  return true;
}

// The calling thread's alternate signal stack, with a guard page below it;
// given back when the thread ends.
struct AltStack {
  void* memory = nullptr;
  size_t size = 0;
  ~AltStack() {
    if (memory == nullptr) return;
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
    munmap(memory, size);
  }
};

}  // namespace

uint32_t ExceptionCodeOf(const Fault& fault) {
  switch (fault.signal) {
    case FaultSignal::Segv: {
      // The stack overflows into its guard: the address lies by the stack pointer.
      constexpr uint64_t kNear = 64u << 10;
      const bool near_stack = fault.address >= kNear && fault.address + kNear >= fault.sp &&
                              fault.address <= fault.sp + kNear;
      return near_stack ? kStackOverflow : kAccessViolation;
    }
    case FaultSignal::Bus:
      return fault.code == BUS_ADRALN ? kDatatypeMisalignment : kInPageError;
    case FaultSignal::Fpe:
      switch (fault.code) {
        case FPE_INTDIV: return kIntegerDivideByZero;
        case FPE_INTOVF: return kIntegerOverflow;
        case FPE_FLTDIV: return kFloatDivideByZero;
        case FPE_FLTOVF: return kFloatOverflow;
        case FPE_FLTUND: return kFloatUnderflow;
        case FPE_FLTRES: return kFloatInexactResult;
        case FPE_FLTINV: return kFloatInvalidOperation;
        case FPE_FLTSUB: return kArrayBoundsExceeded;
        default: return kFloatInvalidOperation;
      }
    case FaultSignal::Ill:
      return fault.code == ILL_PRVOPC || fault.code == ILL_PRVREG ? kPrivilegedInstruction
                                                                  : kIllegalInstruction;
    case FaultSignal::Abrt:
      return fault.uncaught ? kUnknownException : kNoncontinuableException;
    case FaultSignal::Other:
      break;
  }
  return kUnknownException;
}

void PrepareThreadForCrashes() {
#if RD_CRASH_HANDLER
  constexpr size_t kAltStackBytes = 256u << 10;  // the handler and the backtrace library
  thread_local AltStack alt;
  if (alt.memory != nullptr) return;
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t size = kAltStackBytes + page;
  void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return;
  mprotect(memory, page, PROT_NONE);  // the guard: an overflowing handler faults, not corrupts
  stack_t stack{};
  stack.ss_sp = static_cast<char*>(memory) + page;
  stack.ss_size = kAltStackBytes;
  if (sigaltstack(&stack, nullptr) != 0) {
    munmap(memory, size);
    return;
  }
  alt.memory = memory;
  alt.size = size;
#endif
}

void NoteCrashRecording(const std::filesystem::path& file) {
  if (!CopyPath(file, prepared.recording, sizeof prepared.recording)) prepared.recording[0] = '\0';
}

bool InstallCrashHandler(const CrashSetup& setup, std::string& error) {
  if (!CrashHandlerAvailable()) {
    error = "the sanitizer reports crashes in this build";
    return false;
  }
  // The folders are made by the first crash; a run that does not crash leaves none.
  if (setup.state_folder.empty() || !setup.state_folder.is_absolute() ||
      !CopyPath(setup.state_folder, prepared.state, sizeof prepared.state)) {
    error = "no folder for crash reports (set XDG_STATE_HOME or HOME)";
    return false;
  }
  PruneBundles(setup.state_folder / "crashes");
  prepared.run_text = setup.run_text;
  prepared.map = ReadMapBesideProgram();
  if (program_end == 0) dl_iterate_phdr(FindProgram, nullptr);
  std::string trace_error;
  WarmUpBacktrace(trace_error);  // without it the report has no stack, but is written
  PrepareThreadForCrashes();
  std::set_terminate(OnTerminate);
  struct sigaction action {};
  action.sa_sigaction = OnFault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (const int signal : kFaultSignals) sigaction(signal, &action, nullptr);
  return true;
}
