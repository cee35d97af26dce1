#pragma once
// Files and PAK archives: the only way game code reads its data.
//
// Archives (handle PH), their entries (handle PF) and plain files (handle FH)
// live in small fixed tables. Every operation returns 0 or a handle on
// success and a negative code on failure; every failure is first reported to
// a replaceable handler that may ask for the failed step to be repeated.
//
// Names are the data's own Windows-style names ("RESOURCE\RESOURCE.PAK");
// they reach the host file system through the path helper (paths.h), which
// refuses names that would leave the data roots (the open then fails).
//
// The first OpenPak registers CloseAllPak, and the first OpenFile
// CloseAllFiles, as the Archives and Files steps of the ordered shutdown
// (shutdown.h). All of it runs on the main thread only.
#include <cstdint>
#include <string>

// Error codes of the file layer.
enum FileError : int {
  kErrRead = -1,
  kErrSeek = -2,
  kErrOpenFile = -3,
  kErrOpenPak = -4,
  kErrClose = -5,
  kErrHandle = -6,
  kErrEof = -7,
  kErrWrite = -8,
  kErrFormat = -9,
};

// Asked on every failure with the error code and the file name (or, for a
// handle error, the operation's name). Non-zero repeats the failed step; zero
// gives up and the operation returns its code.
using FileErrorHandler = uint8_t (*)(int8_t nr, const char* text);

// The stock handler: shows the "Rusk Dorvano: I/O Error" box; Retry -> 1,
// OK -> 0, Cancel -> ordered shutdown and exit code 1.
uint8_t DefaultFileErrorFn(int8_t nr, const char* FName);

// The box text for code `nr` (-9 to -1) and `text`: the code's heading and
// the text, at most kMaxBoxMessage - 1 bytes. A text too long to fit keeps
// its end (the file's own name) behind "...". Empty for other codes.
std::string ComposeIoErrorMessage(int nr, const char* text);

// ---- Archive side ----

// Opens an archive; ErrAdr is its own handler (nullptr: the current
// archive-side handler). Returns PH, or -4 when no record is free, the file
// does not open, or its header or directory is malformed (the entry count
// must fit in the file, names must be 1 to 260 bytes with their zero, and
// every entry's data must lie inside the file); the reason is kept for
// LastArchiveError.
int OpenPak(const char* FName, FileErrorHandler ErrAdr);
// Closes the archive and its open entries. A closed PH gives -6 without a
// report. A failing close is reported (-5) once: the descriptor is released
// whatever close says, so it is never closed twice.
int ClosePak(int PH);
void CloseAllPak();
// Opens an entry; FName is upper-cased in place. Returns PF, -3 or -6. An
// entry of length 0 opens like any other (its reads report end of file).
int OpenPakFile(int PH, char* FName);
int ClosePakFile(int PF);
// type 0: position = count; 1: position + count; 2: position - count.
int SeekPakFile(int PF, uint32_t count, int type);
// adr nullptr continues where the last read stopped; count 0 only sets adr.
// A read that starts inside the entry is not cut at its end: it runs on into
// the bytes that follow in the archive (past the file's end it is a read
// error, -1), and the next read reports the end of the entry (-7). A read
// that starts at or past the end reads nothing and reports -7.
int ReadPakFile(int PF, void* adr, uint32_t count);
// Reads by a mask: "\n" skips past the next line end; %c one byte (char*);
// %d/%x/%f/%ld/%lx a word then the number (int*, unsigned*, float*, long*,
// unsigned long*); %s a word and %ls a line (char*). %s and %ls copy at most
// 4096 bytes plus the zero unless the mask gives a width ("%31s"): give one.
int ReadPakText(int PF, const char* mask, ...);
// One token delimited by bytes in first..last (signed): reads up to `count`
// bytes into adr (nullptr: just after the previous token), ends the token
// with a zero and consumes it and its delimiters. adr holds count + 1 bytes.
int RPakTxt(int PF, char* adr, uint32_t count, int8_t first, int8_t last);
// Entry's data length, or -4. LenPakFile and LoadPakFile look the name up
// upper-cased without changing the caller's text.
int LenPakFile(int PH, const char* FName);
// size 0 or more than the entry's length loads the whole entry. 0, -1 or -4.
int LoadPakFile(int PH, const char* FName, void* adr, uint32_t size);
// 1 found, 0 not found, -6 bad archive; FName is upper-cased in place; no box.
int ExistPakFile(int PH, char* FName);
// nullptr restores DefaultFileErrorFn.
void SetPakErrFn(FileErrorHandler AdrErrFn);

// ---- Plain-file side ----

// oflag is a stream mode such as "rb" or "wb". Returns FH or -3.
int OpenFile(const char* FName, const char* oflag);
// A failing flush may be retried; the close itself releases the stream
// whatever it reports (-5 once).
int CloseFile(int FH);
void CloseAllFiles();
int ReadFile(int FH, void* adr, int32_t count);
int WriteFile(int FH, const void* adr, int32_t count);
// Reads by a mask with the stream conversions (%c %d %f %x %s %ld %lx, %ls a
// whole line with its newline, "\n" skips a line). %s and %ls take at most
// 4096 bytes plus the zero unless the mask gives a width ("%31s").
int ReadText(int FH, const char* mask, ...);
int WriteText(int FH, const char* mask, ...);
// Standard stream seek: origin 0 start, 1 current, 2 end.
int SeekFile(int FH, int32_t count, int type);
int EoFile(int FH);
int LenFile(const char* FName);
// 1 if the file opens for reading, else 0; never shows a box.
int ExistFile(const char* FName);
// Returns the file's full length, or -1, -3.
int LoadFile(const char* FName, void* adr, uint32_t size);
int SaveFile(const char* FName, const void* adr, uint32_t size);
void SetFileErrFn(FileErrorHandler AdrErrFn);

// ---- Diagnostics ----

// Seeks and reads the archive side has issued on archive descriptors since
// the process started (tests and benchmarks check the cached position).
struct PakIoCounters {
  uint64_t seeks = 0;
  uint64_t reads = 0;
};
PakIoCounters GetPakIoCounters();

// Why the last OpenPak attempt failed ("NAME: what is wrong").
const char* LastArchiveError();
// Whether a failed OpenPak also prints that reason to standard error (on at
// start; a tool that reports LastArchiveError itself turns it off).
void SetArchiveErrorEcho(bool on);
