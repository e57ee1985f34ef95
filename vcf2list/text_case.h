// Comparing vCard names, which are ASCII, without regard to case.
#pragma once

#include <cstddef>

namespace dialsheet {

inline char to_upper_ascii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether the size bytes at text are upper_name (upper case, NUL-ended) in
// any case.
inline bool equals_upper(const char* text, std::size_t size, const char* upper_name) {
  std::size_t i = 0;
  for (; i < size; ++i) {
    if (upper_name[i] == '\0' || to_upper_ascii(text[i]) != upper_name[i]) {
      return false;
    }
  }
  return upper_name[i] == '\0';
}

// Whether text starts with upper_name in any case.
inline bool starts_upper(const char* text, std::size_t size, const char* upper_name) {
  std::size_t i = 0;
  for (; upper_name[i] != '\0'; ++i) {
    if (i == size || to_upper_ascii(text[i]) != upper_name[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace dialsheet
