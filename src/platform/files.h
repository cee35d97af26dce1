#pragma once
// Files and PAK archives: the only way game code reads its data.
//
// Archives (handle PH), their entries (handle PF) and plain files (handle FH)
// live in small fixed tables. Every operation returns 0 or a handle on
// success and a negative code on failure; every failure is first reported to
// a replaceable handler that may ask for the failed step to be repeated.
//
// Names are the data's own Windows-style names ("RESOURCE\RESOURCE.PAK");
// they reach the host file system through the path helper (paths.h).
#include <cstdint>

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

// ---- Archive side ----

// Opens an archive; ErrAdr is its own handler (nullptr: the current
// archive-side handler). Returns PH, or -4 (or -1 when the directory is bad
// and the handler gives up).
int OpenPak(const char* FName, FileErrorHandler ErrAdr);
int ClosePak(int PH);
void CloseAllPak();
// Opens an entry; FName is upper-cased in place. Returns PF, -3 or -6.
int OpenPakFile(int PH, char* FName);
int ClosePakFile(int PF);
// type 0: position = count; 1: position + count; 2: position - count.
int SeekPakFile(int PF, uint32_t count, int type);
// adr nullptr continues where the last read stopped; count 0 only sets adr.
int ReadPakFile(int PF, void* adr, uint32_t count);
int ReadPakText(int PF, const char* mask, ...);
int RPakTxt(int PF, char* adr, uint32_t count, int8_t first, int8_t last);
// Entry's data length, or -4.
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
int CloseFile(int FH);
void CloseAllFiles();
int ReadFile(int FH, void* adr, int32_t count);
int WriteFile(int FH, const void* adr, int32_t count);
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
