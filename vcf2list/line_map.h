// The map of where a window's lines end, made for the whole window once it
// has been filled: one word of bits for each stretch of kMapStretch bytes,
// as map_line_ends makes them. Where the processor has 32-byte compares,
// this takes fewer steps than mapping each stretch as the lines come to it.
#pragma once

#include <cstddef>

#include "line_end.h"

// Built for 64-bit x86 with gcc or clang: there the 32-byte way is chosen
// when the program runs, on processors with AVX2.
#if defined(DIALSHEET_SSE2) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define DIALSHEET_MAP_AHEAD 1
#endif

namespace dialsheet {

#ifdef DIALSHEET_MAP_AHEAD
constexpr bool kMapAhead = true;
#else
constexpr bool kMapAhead = false;
#endif

enum class MapWidth : unsigned char { k16, k32 };

// The widest compares this processor has for the map.
MapWidth widest_map();

// map[i] = map_line_ends(from + i * kMapStretch) for each of the first
// count stretches at from.
void map_stretches(const char* from, std::size_t count, LineEndBits* map, MapWidth width);

}  // namespace dialsheet
