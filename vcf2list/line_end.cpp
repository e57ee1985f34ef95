#include "line_end.h"

// DIALSHEET_PORTABLE_SCAN builds the plain byte loop that processors
// without SSE2 use, so that tests can run it here too.
#if defined(__SSE2__) && !defined(DIALSHEET_PORTABLE_SCAN)
#include <emmintrin.h>
#define DIALSHEET_SSE2 1
#endif

namespace dialsheet {

#ifdef DIALSHEET_SSE2

const char* find_line_end(const char* from, const char* to) {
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
  while (from < to && *from != '\r' && *from != '\n') {
    ++from;
  }
  return from;
}

#else

const char* find_line_end(const char* from, const char* to) {
  while (from < to && *from != '\r' && *from != '\n') {
    ++from;
  }
  return from;
}

#endif

}  // namespace dialsheet
