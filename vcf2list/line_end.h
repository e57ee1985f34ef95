// Finding where a physical line of the vCard ends.
#pragma once

// DIALSHEET_PORTABLE_SCAN builds the plain byte loop that processors
// without SSE2 use, so that tests can run it here too.
#if defined(__SSE2__) && !defined(DIALSHEET_PORTABLE_SCAN)
#include <emmintrin.h>
#define DIALSHEET_SSE2 1
#endif

namespace dialsheet {

// The first CR or LF in [from, to), or to when there is none. The one place
// that looks at every byte of the vCard, so it goes 16 bytes at a time.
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
  while (from < to && *from != '\r' && *from != '\n') {
    ++from;
  }
  return from;
}

}  // namespace dialsheet
