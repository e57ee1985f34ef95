// Finding where a physical line of the vCard ends.
#pragma once

#include <cstddef>
#include <cstdint>

// DIALSHEET_PORTABLE_SCAN builds the plain byte loops that processors
// without SSE2 use, so that tests can run them here too.
#if defined(__SSE2__) && !defined(DIALSHEET_PORTABLE_SCAN)
#include <emmintrin.h>
#define DIALSHEET_SSE2 1
#endif

namespace dialsheet {

inline bool is_line_end(char c) { return c == '\r' || c == '\n'; }

// The first CR or LF in [from, to), or to when there is none.
inline const char* find_line_end(const char* from, const char* to) {
#ifdef DIALSHEET_SSE2
  constexpr int kStep = 16;
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  while (to - from >= kStep) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const auto ends = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf))));
    if (ends != 0) {
      return from + __builtin_ctz(ends);
    }
    from += kStep;
  }
#endif
  while (from < to && !is_line_end(*from)) {
    ++from;
  }
  return from;
}

// The bytes of the vCard are mapped a stretch at a time: one bit for each
// byte that is a CR or LF. Every line's end is then found in a word of bits
// rather than by looking at its bytes again.
constexpr std::size_t kMapStretch = 64;
using LineEndBits = std::uint64_t;

// Bit i is set where from[i] is a CR or LF, for the kMapStretch bytes at
// from.
inline LineEndBits map_line_ends(const char* from) {
  LineEndBits bits = 0;
#ifdef DIALSHEET_SSE2
  constexpr int kStep = 16;
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (std::size_t at = 0; at < kMapStretch; at += kStep) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at));
    const auto ends = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf))));
    bits |= LineEndBits{ends} << at;
  }
#else
  for (std::size_t at = 0; at < kMapStretch; ++at) {
    bits |= LineEndBits{is_line_end(from[at])} << at;
  }
#endif
  return bits;
}

inline std::size_t first_bit(LineEndBits bits) { return static_cast<std::size_t>(__builtin_ctzll(bits)); }

}  // namespace dialsheet
