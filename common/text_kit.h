// The three text operations all parsing is built on. A text is a
// NUL-terminated byte string in a buffer owned by the caller.
#pragma once

namespace dialsheet {

// Position of the first occurrence of needle (not empty) in text, or -1.
int find_text(const char* text, const char* needle);

// Copies at most count bytes of source, starting at pos, into dest and ends
// dest with a NUL. Runs strictly front to back, so dest may be source itself
// (or lie before it in the same buffer). A count of 0 or less gives "".
void copy_range(char* dest, const char* source, int pos, int count);

// Deletes the first byte of a non-empty text in place.
void drop_first(char* text);

}  // namespace dialsheet
