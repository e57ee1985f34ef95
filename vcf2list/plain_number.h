// Telling a TEL value that is already the number the list writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "limits.h"
#include "vector_loads.h"

namespace dialsheet {

// Numbers are looked at a machine word at a time: eight bytes, four on a
// 32-bit processor.
using NumberWord = std::uintptr_t;
constexpr std::size_t kNumberWordSize = sizeof(NumberWord);

// Whether a word holds only the bytes a number is mostly written in: digits
// and the signs before them, " " to "9", all but "&", which may start a
// reference. No byte has its high bit set, nor gets it from any of the
// sums: adding to a byte below 0x80 carries into no other, and past 0x39
// plus 0x46 and from 0x20 on plus 0x60 reach the high bit.
inline bool are_number_bytes(const char* bytes) {
  constexpr NumberWord kEveryByte = ~NumberWord{0} / 0xFF;
  constexpr NumberWord kHighBits = kEveryByte * 0x80;
  NumberWord word = 0;
  std::memcpy(&word, bytes, kNumberWordSize);
  const NumberWord ampersands = word ^ ('&' * kEveryByte);
  const NumberWord wrong = word | (word + 0x46 * kEveryByte) | ~(word + 0x60 * kEveryByte) |
                           ((ampersands - kEveryByte) & ~ampersands);
  return (wrong & kHighBits) == 0;
}

#ifdef DIALSHEET_SSE2
// The same for sixteen bytes, each of them also at least the byte of lowest
// at its place: a value's first and last byte may not be a space.
inline bool are_number_bytes(__m128i bytes, __m128i lowest) {
  const __m128i wrong =
      _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('9')), _mm_cmpgt_epi8(lowest, bytes)),
                   _mm_cmpeq_epi8(bytes, _mm_set1_epi8('&')));
  return _mm_movemask_epi8(wrong) == 0;
}

// The lowest bytes of sixteen allowed: a space, but first and last at the
// ends of a value.
inline __m128i lowest_number_bytes(char first, char last) {
  constexpr char s = ' ';
  return _mm_setr_epi8(first, s, s, s, s, s, s, s, s, s, s, s, s, s, s, last);
}
#endif

// The shortest value looked at: eight bytes, one word or two.
constexpr std::size_t kShortestPlainNumber = 8;
static_assert(kShortestPlainNumber % kNumberWordSize == 0, "whole words");

// Whether a value is its own number as the list writes it: nothing to
// unescape, trim, cut short or convert. A shorter value is taken for none;
// the longer way gives it the same number.
inline bool is_plain_number(const char* value, std::size_t size) {
#ifdef DIALSHEET_SSE2
  // Sixteen bytes at a time, the last ones ending the value even where they
  // overlap those before; up to sixteen as its first and last eight, so
  // that numbers just under and of sixteen bytes go the same way, and are
  // told first.
  constexpr std::size_t kStep = 16;
  constexpr char kEnd = '!';  // the lowest byte after a space
  static_assert(kShortestPlainNumber == kStep / 2, "the first and last eight bytes of the shortest");
  if (size >= kShortestPlainNumber && size <= kStep) {
    return are_number_bytes(load_8_and_8(value, value + size - kStep / 2), lowest_number_bytes(kEnd, kEnd));
  }
  if (size < kShortestPlainNumber || size > static_cast<std::size_t>(kMaxNameChars)) {
    return false;
  }
  if (!are_number_bytes(load_16(value), lowest_number_bytes(kEnd, ' '))) {
    return false;
  }
  const std::size_t last = size - kStep;
  for (std::size_t at = kStep; at < last; at += kStep) {
    if (!are_number_bytes(load_16(value + at), _mm_set1_epi8(' '))) {
      return false;
    }
  }
  return are_number_bytes(load_16(value + last), lowest_number_bytes(' ', kEnd));
#else
  if (size < kShortestPlainNumber || size > static_cast<std::size_t>(kMaxNameChars) || value[0] == ' ' ||
      value[size - 1] == ' ') {
    return false;
  }
  // A word at a time, the last word ending the value even where it
  // overlaps the one before.
  const std::size_t last = size - kNumberWordSize;
  for (std::size_t at = 0;; at += kNumberWordSize) {
    const std::size_t from = at < last ? at : last;
    if (!are_number_bytes(value + from)) {
      return false;
    }
    if (from == last) {
      return true;
    }
  }
#endif
}

}  // namespace dialsheet
