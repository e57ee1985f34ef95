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

// The n bytes at p (n at most 8) as the low bytes of a word in the order
// they lie, the others 0: in words of four or two bytes that overlap
// rather than through memory when n is known when compiled.
inline std::uint64_t load_bytes(const char* p, std::size_t n) {
  std::uint64_t word = 0;
  if (n == sizeof word) {
    std::memcpy(&word, p, sizeof word);
  } else if (n >= 4) {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    std::memcpy(&low, p, 4);
    std::memcpy(&high, p + n - 4, 4);
    word = low | static_cast<std::uint64_t>(high) << (8 * (n - 4));
  } else if (n >= 2) {
    std::uint16_t low = 0;
    std::uint16_t high = 0;
    std::memcpy(&low, p, 2);
    std::memcpy(&high, p + n - 2, 2);
    word = low | static_cast<std::uint64_t>(high) << (8 * (n - 2));
  } else if (n == 1) {
    word = static_cast<unsigned char>(p[0]);
  }
  return word;
}

// Up to eight bytes of a name (upper case) as the word they load as on a
// little-endian processor, with the case bit of its letters set, and that
// case bit alone: a word loaded from a text, with fold set, equals word
// where the text holds those bytes in any case.
struct FoldedWord {
  std::uint64_t word;
  std::uint64_t fold;
};

constexpr FoldedWord fold_bytes(const char* upper_name, std::size_t count) {
  FoldedWord folded{0, 0};
  for (std::size_t i = 0; i < count; ++i) {
    const auto c = static_cast<unsigned char>(upper_name[i]);
    const std::uint64_t case_bit = c >= 'A' && c <= 'Z' ? 0x20U : 0U;
    folded.word |= (c | case_bit) << (8 * i);
    folded.fold |= case_bit << (8 * i);
  }
  return folded;
}

// An upper-case name as the folded words of its bytes, eight at a time (the
// last word as long as what is left), made when the program is compiled.
template <std::size_t kSize>
struct FoldedName {
  static constexpr std::size_t kWord = sizeof(std::uint64_t);
  static constexpr std::size_t kWords = (kSize + kWord - 1) / kWord;
  FoldedWord words[kWords];
};

template <std::size_t N>
constexpr FoldedName<N - 1> folded_name(const char (&upper_name)[N]) {
  FoldedName<N - 1> name{};
  for (std::size_t i = 0; i < name.kWords; ++i) {
    const std::size_t at = i * name.kWord;
    name.words[i] = fold_bytes(upper_name + at, N - 1 - at < name.kWord ? N - 1 - at : name.kWord);
  }
  return name;
}

// equals_upper for a folded name, a word at a time.
template <std::size_t kSize>
inline bool equals_folded(const char* text, std::size_t size, const FoldedName<kSize>& name) {
  if (size != kSize) {
    return false;
  }
  for (std::size_t i = 0; i < name.kWords; ++i) {
    const std::size_t at = i * name.kWord;
    const FoldedWord& folded = name.words[i];
    if ((load_bytes(text + at, kSize - at < name.kWord ? kSize - at : name.kWord) | folded.fold) !=
        folded.word) {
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
