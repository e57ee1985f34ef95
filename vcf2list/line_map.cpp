/*
 * Marks the CRs and LFs of a buffer, one 64-bit word for each 64-byte stretch. widest_map asks the
 * processor what it can run, and map_stretches follows that answer; both ways give the same words.
 */
#include "line_map.h"

#ifdef DIALSHEET_MAP_AHEAD
#include <immintrin.h>
#endif

namespace dialsheet {

namespace {

#ifdef DIALSHEET_MAP_AHEAD

// The attribute allows AVX2 in this function alone, so the rest still runs on processors without
// it.
__attribute__((target("avx2"))) std::uint32_t map_32(const char* from) {
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
  const __m256i ends = _mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\r')),
                                       _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n')));
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(ends));
}

// The cast comes before the shift, which needs 64 bits: an LF at byte 40 is bit 8 of the second
// half and lands in bit 40.
__attribute__((target("avx2"))) void map_stretches_32(const char* from, std::size_t count, LineEndBits* map) {
  constexpr std::size_t kHalf = kMapStretch / 2;
  for (std::size_t i = 0; i < count; ++i) {
    const char* const stretch = from + i * kMapStretch;
    map[i] = LineEndBits{map_32(stretch)} | LineEndBits{map_32(stretch + kHalf)} << kHalf;
  }
}

#endif

}  // namespace

MapWidth widest_map() {
#ifdef DIALSHEET_MAP_AHEAD
  if (__builtin_cpu_supports("avx2")) {
    return MapWidth::k32;
  }
#endif
  return MapWidth::k16;
}

void map_stretches(const char* from, std::size_t count, LineEndBits* map, MapWidth width) {
#ifdef DIALSHEET_MAP_AHEAD
  // k32 must come from widest_map, since AVX2 instructions fault on a processor that lacks them.
  if (width == MapWidth::k32) {
    map_stretches_32(from, count, map);
    return;
  }
#else
  static_cast<void>(width);
#endif
  for (std::size_t i = 0; i < count; ++i) {
    map[i] = map_line_ends(from + i * kMapStretch);
  }
}

}  // namespace dialsheet
