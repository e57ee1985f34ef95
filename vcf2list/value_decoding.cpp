#include "value_decoding.h"

#include "inlining.h"
#include "line_end.h"

namespace dialsheet {

namespace {

// A step of five triplets reads a block of 16 bytes.
constexpr std::size_t kBlock = 16;
constexpr std::size_t kBlockTriplets = 5;
constexpr std::size_t kBlockRead = 3 * kBlockTriplets;

// Decodes five triplets at in when in starts with five, none a byte below
// 14 (the line ends among them); writes up to 8 bytes to out, also when
// not. Reads kBlock bytes.
#ifdef DIALSHEET_SSE2
bool decode_five(const char* in, char* out) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  // Signed compares: the bytes from 0x80 up are below every digit.
  const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('0' - 1)),
                                      _mm_cmplt_epi8(bytes, _mm_set1_epi8('9' + 1)));
  const __m128i lower = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
  const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(lower, _mm_set1_epi8('a' - 1)),
                                       _mm_cmplt_epi8(lower, _mm_set1_epi8('f' + 1)));
  // A digit's value is its low four bits, a letter's those and nine. Each
  // value below 16, a shift of the 16-bit lanes moves each byte's alone;
  // at 3k + 1, the byte of triplet k.
  const __m128i values =
      _mm_adds_epu8(_mm_and_si128(bytes, _mm_set1_epi8(0x0F)), _mm_and_si128(letter, _mm_set1_epi8(9)));
  const __m128i pairs = _mm_or_si128(_mm_slli_epi16(values, 4), _mm_srli_si128(values, 1));
  // Each byte as its place in a triplet wants it: "=" at 3k, hex digits at
  // 3k + 1 and 3k + 2, and at 3k + 1 no byte below 14 made of them.
  const __m128i starts = _mm_set_epi8(0, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1);
  const __m128i seconds = _mm_slli_si128(starts, 1);
  const __m128i placed = _mm_or_si128(_mm_and_si128(starts, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('='))),
                                      _mm_andnot_si128(starts, _mm_or_si128(digit, letter)));
  const __m128i low = _mm_cmpeq_epi8(_mm_subs_epu8(pairs, _mm_set1_epi8(13)), _mm_setzero_si128());
  const auto good =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(_mm_and_si128(low, seconds), placed)));
  constexpr unsigned kTriplets = 0x7FFF;  // the 15 bytes of five
  if ((good & kTriplets) != kTriplets) {
    return false;
  }
  // The bytes at 1, 4, 7, 10 and 13 brought together: each in a 16-bit lane
  // of its own (lanes 0, 2, 3, 5 and 6), those lanes moved to 1 to 5 within
  // each half, narrowed to bytes and shifted down by one.
  const __m128i high_bytes =
      _mm_and_si128(_mm_srli_epi16(pairs, 8), _mm_set_epi16(0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF));
  const __m128i low_bytes = _mm_and_si128(pairs, _mm_set_epi16(0, 0, 0xFF, 0, 0, 0xFF, 0, 0));
  __m128i lanes = _mm_or_si128(high_bytes, low_bytes);
  lanes = _mm_shufflelo_epi16(lanes, _MM_SHUFFLE(3, 2, 0, 0));
  lanes = _mm_shufflehi_epi16(lanes, _MM_SHUFFLE(0, 0, 2, 1));
  lanes = _mm_srli_si128(_mm_packus_epi16(lanes, lanes), 1);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), lanes);
  return true;
}
#else
bool decode_five(const char* in, char* out) {
  for (std::size_t k = 0; k < kBlockTriplets; ++k) {
    const int pair = hex_pair(in + 3 * k + 1);
    if (in[3 * k] != '=' || pair < 14) {
      return false;
    }
    out[k] = static_cast<char>(pair);
  }
  return true;
}
#endif

}  // namespace

// A call of its own, so that a value in UTF-8 costs no registers saved for
// the charsets.
DIALSHEET_NOINLINE std::size_t undo_quoted_printable(const char* in, std::size_t size, char* out) {
  std::size_t read = 0;
  std::size_t written = 0;
  // A triplet starts before the last two bytes.
  const std::size_t triplets_end = size > 2 ? size - 2 : 0;
  while (read < triplets_end) {
    while (size - read >= kBlock && decode_five(in + read, out + written)) {
      read += kBlockRead;
      written += kBlockTriplets;
    }
    // The bytes five triplets would have taken go the exact way, lest each
    // byte try again; so do the last bytes, too few for a block.
    const std::size_t block_end = read + kBlockRead;
    const std::size_t exact_until =
        size - read >= kBlock && block_end < triplets_end ? block_end : triplets_end;
    while (read < exact_until) {
      const char c = in[read];
      if (c != '=') {
        out[written++] = c;
        ++read;
        continue;
      }
      const int pair = hex_pair(in + read + 1);
      // Not two hex digits make pair negative, which the unsigned compare
      // takes for a large number; the line ends are below 14.
      if (static_cast<unsigned>(pair) - 14U < 256U - 14U) {
        out[written++] = static_cast<char>(pair);
        read += 3;
        continue;
      }
      if (pair < 0) {
        out[written++] = c;
        ++read;
        continue;
      }
      read += 3;
      if (pair != '\r' && pair != '\n') {
        out[written++] = static_cast<char>(pair);
        continue;
      }
      // A line end, CR LF as one, is a space, as a value's text has no lines.
      out[written++] = ' ';
      if (pair == '\r' && read < triplets_end && in[read] == '=' && hex_pair(in + read + 1) == '\n') {
        read += 3;
      }
    }
  }
  // Too few bytes for a triplet.
  while (read < size) {
    out[written++] = in[read++];
  }
  return written;
}

Value decode_written_value(const PropertyHead& head, const char* value, std::size_t size,
                           ValueBuffers& buffers) {
  Value result{value, size < kValueRoom ? size : kValueRoom};
  if (head.quoted_printable) {
    result.size = undo_quoted_printable(result.data, result.size, buffers.unquoted);
    result.data = buffers.unquoted;
  }
  if (head.charset != Charset::kAsWritten) {
    result.size = to_utf8(head.charset, result.data, result.size, buffers.utf8, sizeof buffers.utf8);
    result.data = buffers.utf8;
  }
  return result;
}

}  // namespace dialsheet
