// A look at the first bytes of a line at once: where the bytes that shape a
// property's head lie, one bit a byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "line_end.h"

namespace dialsheet {

#ifdef DIALSHEET_SSE2

// Nearly every name ends within the first bytes of its line, "item1.TEL;"
// too, and nearly every head, "item1.TEL;TYPE=CELL:" at its longest, within
// a few more.
constexpr std::size_t kNameLook = 16;
constexpr std::size_t kHeadLook = 32;

struct NameMarks {
  std::uint32_t stops;  // ";" or ":"
  std::uint32_t dots;
};

struct ParameterMarks {
  std::uint32_t semicolons;
  std::uint32_t colons;
  std::uint32_t quotes;
};

inline std::uint32_t byte_marks(__m128i bytes, char byte) {
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(byte))));
}

// The marks of the kNameLook bytes at line, bytes past its end included.
inline NameMarks mark_name(const char* line) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line));
  const __m128i stops =
      _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(';')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(':')));
  return NameMarks{static_cast<std::uint32_t>(_mm_movemask_epi8(stops)), byte_marks(bytes, '.')};
}

// The marks of the kHeadLook bytes at line, bytes past its end included.
inline ParameterMarks mark_parameters(const char* line) {
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + 16));
  return ParameterMarks{byte_marks(low, ';') | byte_marks(high, ';') << 16U,
                        byte_marks(low, ':') | byte_marks(high, ':') << 16U,
                        byte_marks(low, '"') | byte_marks(high, '"') << 16U};
}

// The bits of the first size bytes of a look of look_size bytes.
inline std::uint32_t bytes_in_line(std::size_t size, std::size_t look_size) {
  return size >= look_size ? (look_size == 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << look_size) - 1)
                           : (std::uint32_t{1} << size) - 1;
}

#endif

}  // namespace dialsheet
