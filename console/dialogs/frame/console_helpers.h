#pragma once
// Small helpers the command dialogs share.
#include <cstdint>

// 1 when the last command's status reports a failure (the general-error bit of status
// byte 0, read from the first digit of g_lastStatus), else 0; 0 for an empty status.
int16_t IsStatusError();

// Splits a text into fields. Call it first with the text, then with nullptr to go on;
// answers each field (empty between two delimiters) and nullptr when nothing is left.
// A delimiter at the very end gives no empty last field. The answer stays valid until
// the next call; one split runs at a time, and a new text abandons the old one.
const char* NextField(const char* text, const char* delimiters);

// 1 when the path names a file that can be opened for reading (a folder is no file).
int FileExists(const char* path);
