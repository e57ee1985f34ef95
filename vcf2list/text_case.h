// Comparing vCard names, which are ASCII, without regard to case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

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

// equals_upper for a name given as a literal, eight bytes at a time (the
// last word as long as what is left): in each word the case bit of the
// name's letters is set on both sides, and every other byte compared as it
// stands. The sizes are all known when it is compiled.
template <std::size_t N>
inline bool equals_upper_word(const char* text, std::size_t size, const char (&upper_name)[N]) {
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  constexpr std::size_t kSize = N - 1;
  if (size != kSize) {
    return false;
  }
  for (std::size_t i = 0; i < kSize; i += kWord) {
    const std::size_t part = kSize - i < kWord ? kSize - i : kWord;
    char case_bits[kWord] = {};
    for (std::size_t j = 0; j < part; ++j) {
      const char c = upper_name[i + j];
      case_bits[j] = c >= 'A' && c <= 'Z' ? 0x20 : 0;
    }
    std::uint64_t word = 0;
    std::uint64_t name = 0;
    std::uint64_t fold = 0;
    std::memcpy(&word, text + i, part);
    std::memcpy(&name, upper_name + i, part);
    std::memcpy(&fold, case_bits, kWord);
    if ((word | fold) != (name | fold)) {
      return false;
    }
  }
  return true;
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
