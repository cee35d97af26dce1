#pragma once
// Small helpers over the game's names and scrambled texts.
#include <cstddef>

// Descrambles `len` bytes in place: each byte b becomes ~(b - 7). The scene
// text loaders apply it to the scrambled script and text files.
void Decode(void* arr, size_t len);

// The inverse of Decode (each byte b becomes ~b + 7): how the toolkit
// scrambles a text file for the archives.
void Encode(void* arr, size_t len);

// GenName: builds a numbered file name in one shared static buffer: wtxt,
// then "0" when i < 10 and lp is 2, then i in decimal, then the extension bm
// ("WSK0", 3, ".BM", 1 -> "WSK03.BM"). The next call overwrites the buffer;
// a name longer than the buffer is cut.
char* GenName(const char* wtxt, int i, const char* bm, int lp);

// wytnij_do ("cut at"): cuts `text` at the first `c` found from its second
// character on, keeping that character when keep is 0 and dropping it when
// keep is 1 ("INTRO.AVX", '.', 1 -> "INTRO"). An empty text stays empty.
void wytnij_do(char* text, char c, int keep);
