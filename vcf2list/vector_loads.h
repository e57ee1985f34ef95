// Loading a few bytes of a text to look at them at once with SSE2.
#pragma once

#include "line_end.h"

namespace dialsheet {

#ifdef DIALSHEET_SSE2

inline __m128i load_16(const char* bytes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)); }

// The eight bytes at first, then the eight at second: a text of 8 to 16
// bytes whole as its first and last eight, which overlap.
inline __m128i load_8_and_8(const char* first, const char* second) {
  return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(first)),
                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(second)));
}

#endif

}  // namespace dialsheet
