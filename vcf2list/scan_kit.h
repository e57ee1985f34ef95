// The few questions the importer asks of many bytes at once: where lines
// end, where a head's marks lie, whether a value is a plain number, where
// given bytes occur. Each has a plain body, which any processor runs, and
// on processors with SSE2 a vector body beside it that gives the same
// answer; this file and scan_kit.cpp are the only places that know of
// vectors. DIALSHEET_PORTABLE_SCAN builds the plain bodies even where SSE2
// is there, so that the tests can run them here too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "limits.h"

#if defined(__SSE2__) && !defined(DIALSHEET_PORTABLE_SCAN)
#include <emmintrin.h>
#define DIALSHEET_SSE2 1
#endif

namespace dialsheet {

inline bool is_line_end(char c) { return c == '\r' || c == '\n'; }

// The line ends of a stretch of kStretch bytes: bit i set where byte i is a
// CR or LF. Every line's end is then found in a word of bits rather than by
// looking at its bytes again.
constexpr std::size_t kStretch = 64;
using LineEndBits = std::uint64_t;

// A look at the first kLook bytes of a line at once, bytes past its end
// included: bit i of its marks set where byte i is the byte asked for.
constexpr std::size_t kLook = 16;
using LookBits = std::uint64_t;

inline std::size_t first_bit(std::uint64_t bits) { return static_cast<std::size_t>(__builtin_ctzll(bits)); }

// A text of 8 to 32 bytes, as nearly every name is, taken as four pieces
// of eight bytes at places none past its last eight: 0, 8, 16 and size - 8,
// the pieces a shorter text needs fewer of falling on bytes another one
// takes. Copied and looked at so, a name takes the same steps whatever its
// size, which differs from card to card and would send a branch on it the
// wrong way often.
constexpr std::size_t kEight = 8;
constexpr std::size_t kEightsCount = 4;
constexpr std::size_t kLongestEights = kEight * kEightsCount;

struct Eights {
  std::size_t places[kEightsCount];
};

inline bool fits_eights(std::size_t size) { return size - kEight <= (kEightsCount - 1) * kEight; }

inline Eights eights_of(std::size_t size) {
  const std::size_t last = size - kEight;
  return {{0, last < kEight ? last : kEight, last < 2 * kEight ? last : 2 * kEight, last}};
}

inline void copy_eights(char* to, const char* from, std::size_t size) {
  for (const std::size_t place : eights_of(size).places) {
    std::memcpy(to + place, from + place, kEight);
  }
}

// Where a name's text stops being copied as it stands: bytes below the
// space or past ASCII, "&", and in a name "=".
template <bool kName>
bool is_text_stop(char c) {
  return static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) >= 0x80 || c == '&' ||
         (kName && c == '=');
}

// The shortest value is_plain_number takes for a number.
constexpr std::size_t kShortestPlainNumber = 8;

namespace plain_scan {

inline const char* next_line_end(const char* from, const char* to) {
  while (from < to && !is_line_end(*from)) {
    ++from;
  }
  return from;
}

inline LineEndBits line_ends(const char* stretch) {
  LineEndBits bits = 0;
  for (std::size_t at = 0; at < kStretch; ++at) {
    bits |= LineEndBits{is_line_end(stretch[at])} << at;
  }
  return bits;
}

class Look {
 public:
  explicit Look(const char* at) { std::memcpy(bytes_, at, kLook); }

  LookBits marks(char byte) const {
    LookBits bits = 0;
    for (std::size_t i = 0; i < kLook; ++i) {
      bits |= LookBits{bytes_[i] == byte} << i;
    }
    return bits;
  }

  // The marks of both of two bytes that differ in their lowest bit alone,
  // of which low is the even one, such as ":" and ";".
  LookBits marks_of_pair(char low) const { return marks(low) | marks(static_cast<char>(low | 1)); }

 private:
  char bytes_[kLook];
};

const char* next_parameter_stop(const char* from, const char* to);

bool is_plain_number(const char* value, std::size_t size);

bool holds_byte(const char* bytes, std::size_t size, char byte);

template <bool kName>
std::uint64_t text_stops(const char* text, std::size_t size) {
  std::uint64_t stops = 0;
  for (std::size_t at = 0; at < size; ++at) {
    stops |= std::uint64_t{is_text_stop<kName>(text[at])} << at;
  }
  return stops;
}

}  // namespace plain_scan

#ifdef DIALSHEET_SSE2

namespace vector_scan {

inline __m128i load_16(const char* bytes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)); }

// The eight bytes at first, then the eight at second.
inline __m128i load_8_and_8(const char* first, const char* second) {
  return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(first)),
                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(second)));
}

inline unsigned mask_of(__m128i wanted) { return static_cast<unsigned>(_mm_movemask_epi8(wanted)); }

inline __m128i equal_to(__m128i bytes, char byte) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(byte)); }

inline unsigned line_ends_of_16(__m128i bytes) {
  return mask_of(_mm_or_si128(equal_to(bytes, '\r'), equal_to(bytes, '\n')));
}

inline const char* next_line_end(const char* from, const char* to) {
  while (to - from >= static_cast<std::ptrdiff_t>(kLook)) {
    const unsigned ends = line_ends_of_16(load_16(from));
    if (ends != 0) {
      return from + __builtin_ctz(ends);
    }
    from += kLook;
  }
  return plain_scan::next_line_end(from, to);
}

inline LineEndBits line_ends(const char* stretch) {
  LineEndBits bits = 0;
  for (std::size_t at = 0; at < kStretch; at += kLook) {
    bits |= LineEndBits{line_ends_of_16(load_16(stretch + at))} << at;
  }
  return bits;
}

class Look {
 public:
  explicit Look(const char* at) : bytes_(load_16(at)) {}

  LookBits marks(char byte) const { return mask_of(equal_to(bytes_, byte)); }

  LookBits marks_of_pair(char low) const {
    return mask_of(equal_to(_mm_or_si128(bytes_, _mm_set1_epi8(1)), static_cast<char>(low | 1)));
  }

 private:
  __m128i bytes_;
};

const char* next_parameter_stop(const char* from, const char* to);

// Sixteen bytes each at least the byte of lowest at its place and at most
// "9", none "&".
inline bool are_number_bytes(__m128i bytes, __m128i lowest) {
  const __m128i wrong =
      _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('9')), _mm_cmpgt_epi8(lowest, bytes)),
                   equal_to(bytes, '&'));
  return mask_of(wrong) == 0;
}

// The lowest bytes of sixteen allowed: a space, but first and last at the
// ends of a value.
inline __m128i lowest_number_bytes(char first, char last) {
  constexpr char s = ' ';
  return _mm_setr_epi8(first, s, s, s, s, s, s, s, s, s, s, s, s, s, s, last);
}

inline bool is_plain_number(const char* value, std::size_t size) {
  // Sixteen bytes at a time, the last ones ending the value even where they
  // overlap those before; up to sixteen as its first and last eight, so
  // that numbers just under and of sixteen bytes go the same way, and are
  // told first.
  constexpr char kEnd = '!';  // the lowest byte after a space
  static_assert(kShortestPlainNumber == kLook / 2, "the first and last eight bytes of the shortest");
  if (size >= kShortestPlainNumber && size <= kLook) {
    return are_number_bytes(load_8_and_8(value, value + size - kLook / 2), lowest_number_bytes(kEnd, kEnd));
  }
  if (size < kShortestPlainNumber || size > static_cast<std::size_t>(kMaxNameChars)) {
    return false;
  }
  if (!are_number_bytes(load_16(value), lowest_number_bytes(kEnd, ' '))) {
    return false;
  }
  const std::size_t last = size - kLook;
  for (std::size_t at = kLook; at < last; at += kLook) {
    if (!are_number_bytes(load_16(value + at), _mm_set1_epi8(' '))) {
      return false;
    }
  }
  return are_number_bytes(load_16(value + last), lowest_number_bytes(' ', kEnd));
}

inline bool holds_byte(const char* bytes, std::size_t size, char byte) {
  if (fits_eights(size)) {
    const Eights eights = eights_of(size);
    const __m128i front = load_8_and_8(bytes, bytes + eights.places[1]);
    const __m128i back = load_8_and_8(bytes + eights.places[2], bytes + eights.places[3]);
    return mask_of(_mm_or_si128(equal_to(front, byte), equal_to(back, byte))) != 0;
  }
  return plain_scan::holds_byte(bytes, size, byte);
}

// Bytes past ASCII and below the space both compare, as signed bytes, below
// the space.
template <bool kName>
unsigned text_stops_of_16(__m128i bytes) {
  __m128i stops = _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(' ')), equal_to(bytes, '&'));
  if (kName) {
    stops = _mm_or_si128(stops, equal_to(bytes, '='));
  }
  return mask_of(stops);
}

template <bool kName>
std::uint64_t text_stops(const char* text, std::size_t size) {
  if (!fits_eights(size)) {
    return plain_scan::text_stops<kName>(text, size);
  }
  constexpr unsigned kOneEight = (1U << kEight) - 1;
  const Eights eights = eights_of(size);
  const std::size_t* const at = eights.places;
  const unsigned front = text_stops_of_16<kName>(load_8_and_8(text + at[0], text + at[1]));
  const unsigned back = text_stops_of_16<kName>(load_8_and_8(text + at[2], text + at[3]));
  return std::uint64_t{front & kOneEight} << at[0] | std::uint64_t{front >> kEight} << at[1] |
         std::uint64_t{back & kOneEight} << at[2] | std::uint64_t{back >> kEight} << at[3];
}

}  // namespace vector_scan

namespace chosen_scan = vector_scan;
#else
namespace chosen_scan = plain_scan;
#endif

// The first CR or LF in [from, to), or to when there is none.
using chosen_scan::next_line_end;
// The line ends of the kStretch bytes at stretch.
using chosen_scan::line_ends;
// A look at the kLook bytes at a line's start.
using chosen_scan::Look;
// The first ";", ":", '"' or "=" in [from, to), or to: where the plain
// bytes of a head's parameter end.
using chosen_scan::next_parameter_stop;
// Whether a TEL value is its own number as the list writes it: 8 to
// kMaxNameChars bytes, each a digit or a sign from " " to "9" but "&",
// which may start a reference, and no space at either end. A shorter value
// is taken for none; the longer way gives it the same number.
using chosen_scan::is_plain_number;
// Whether byte is among the size bytes.
using chosen_scan::holds_byte;
// The stops of a text of 1 to kLongestEights bytes (is_text_stop), a bit
// for each.
using chosen_scan::text_stops;

}  // namespace dialsheet
