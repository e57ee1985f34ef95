// A look at the first bytes of a line at once: where the bytes that shape a
// property's head lie, one bit a byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "line_end.h"

namespace dialsheet {

#ifdef DIALSHEET_SSE2

// Nearly every name ends within the first bytes of its line, "item1.TEL;"
// too, and nearly every head, "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:"
// as Android writes it, within a few more.
constexpr std::size_t kNameLook = 16;
constexpr std::size_t kHeadLook = 64;

using HeadBits = std::uint64_t;

// The first kSize bytes at line (a multiple of 16, at most kHeadLook),
// bytes past its end included, loaded to be marked byte by byte.
template <std::size_t kSize>
struct HeadLook {
  static_assert(kSize % 16 == 0 && kSize <= kHeadLook, "a look is made of whole 16-byte blocks");
  static constexpr std::size_t kBlocks = kSize / 16;
  __m128i blocks[kBlocks];

  explicit HeadLook(const char* line) {
    for (std::size_t i = 0; i < kBlocks; ++i) {
      blocks[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + 16 * i));
    }
  }

  // Bit i set where the look's byte i is byte.
  HeadBits marks(char byte) const {
    const __m128i wanted = _mm_set1_epi8(byte);
    HeadBits bits = 0;
    for (std::size_t i = 0; i < kBlocks; ++i) {
      bits |= HeadBits{static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(blocks[i], wanted)))}
              << (16 * i);
    }
    return bits;
  }

  // The same for the two bytes that differ from each other in their lowest
  // bit alone, of which low is the even one, such as ":" and ";".
  HeadBits marks_of_pair(char low) const {
    const __m128i lowest_bit = _mm_set1_epi8(1);
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(low | 1));
    HeadBits bits = 0;
    for (std::size_t i = 0; i < kBlocks; ++i) {
      const __m128i folded = _mm_or_si128(blocks[i], lowest_bit);
      bits |= HeadBits{static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(folded, wanted)))}
              << (16 * i);
    }
    return bits;
  }
};

#endif

}  // namespace dialsheet
