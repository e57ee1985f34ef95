#include "convert_name.h"

#include <cstdint>
#include <cstring>

#include "cp1250.h"
#include "limits.h"

namespace dialsheet {

namespace {

constexpr char kEqualsReference[] = "&#61;";
constexpr auto kMaxChars = static_cast<std::size_t>(kMaxNameChars);

// Plain bytes are looked at a machine word at a time: eight bytes, four on
// a 32-bit processor.
using Word = std::uintptr_t;
constexpr std::size_t kWordSize = sizeof(Word);

// A word of plain bytes is copied whole, past the last character; a
// character takes at most kMaxReferenceSize bytes, so before the last one
// there is room for that.
static_assert((kMaxChars - 1) * kMaxReferenceSize + kWordSize < kNameSize,
              "a whole word fits where a character does");

#if defined(__BYTE_ORDER__)
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first byte of a word is its lowest");
#endif

// Plain ASCII, most of any name and the whole of most numbers, is the same
// in both. A NUL ends the text.
template <bool kName>
bool is_plain(char c) {
  return static_cast<unsigned char>(c) < 0x80 && c != '&' && (c != '=' || !kName) && c != '\0';
}

constexpr Word kEveryByte = ~Word{0} / 0xFF;
constexpr Word kHighBits = kEveryByte * 0x80;
constexpr Word kLowBits = ~kHighBits;

// The high bit of each byte of a word whose low seven bits differ from c's:
// adding 0x7F to the difference carries into it, and into no other byte.
constexpr Word differs(Word low_bits, char c) {
  return ((low_bits ^ (static_cast<unsigned char>(c) * kEveryByte)) + kLowBits) & kHighBits;
}

// How many bytes at the front of a word are plain.
template <bool kName>
std::size_t plain_bytes(Word word) {
  const Word low_bits = word & kLowBits;
  const Word equals_differ = kName ? differs(low_bits, '=') : kHighBits;
  const Word stops = (~word & differs(low_bits, '\0') & differs(low_bits, '&') & equals_differ) ^ kHighBits;
  if (stops == 0) {
    return kWordSize;
  }
  const int first =
      kWordSize == sizeof(unsigned) ? __builtin_ctz(static_cast<unsigned>(stops)) : __builtin_ctzll(stops);
  return static_cast<std::size_t>(first) / 8;
}

// Copies the plain bytes of [from, to) at its front and returns how many;
// start is the first byte of the text. A word at a time: each goes whole
// into out, which has the room, and counts as far as it is plain.
template <bool kName>
std::size_t copy_plain(char* out, const char* from, const char* to, const char* start) {
  const auto limit = static_cast<std::size_t>(to - from);
  std::size_t at = 0;
  Word word = 0;
  for (; limit - at >= kWordSize; at += kWordSize) {
    std::memcpy(&word, from + at, kWordSize);
    std::memcpy(out + at, &word, kWordSize);
    const std::size_t plain = plain_bytes<kName>(word);
    if (plain < kWordSize) {
      return at + plain;
    }
  }
  const std::size_t rest = limit - at;
  if (rest == 0) {
    return at;
  }
  if (static_cast<std::size_t>(to - start) < kWordSize) {
    for (; at < limit && is_plain<kName>(from[at]); ++at) {
      out[at] = from[at];
    }
    return at;
  }
  // The last bytes as the low ones of the word that ends with them; the zero
  // bytes shifted in above them end the count.
  std::memcpy(&word, to - kWordSize, kWordSize);
  word >>= 8 * (kWordSize - rest);
  std::memcpy(out + at, &word, kWordSize);
  return at + plain_bytes<kName>(word);
}

// Two-byte UTF-8 characters with this lead byte or above lie past the
// code page's letters.
constexpr unsigned kLetterLeadEnd = 0xC0U | (kLetterEnd >> 6);

// The Windows-1250 byte of a letter the code page has, at the front of
// source as two bytes of UTF-8, as nearly every letter of a name is; 0 for
// any other character.
unsigned char two_byte_letter(const char* source, std::size_t size) {
  if (size < 2) {
    return 0;
  }
  const auto lead = static_cast<unsigned char>(source[0]);
  const auto trail = static_cast<unsigned char>(source[1]);
  if (lead < 0xC2 || lead >= kLetterLeadEnd || (trail & 0xC0U) != 0x80) {
    return 0;
  }
  return kCp1250Letters.byte[((lead & 0x1FU) << 6 | (trail & 0x3FU)) - kFirstHighCharacter];
}

// Writes any other character at the front of source: a reference as it
// stands, a name's "=" as a reference, read as UTF-8 the character in
// Windows-1250, else the byte as it stands. Returns the bytes taken; 0 when
// read as UTF-8 no character starts there.
std::size_t put_other(char*& out, const char* source, std::size_t size, bool utf8, bool escape_equals) {
  char32_t code_point = 0;
  std::size_t taken = source[0] == '&' ? reference_size(source, size, code_point) : 0;
  if (taken != 0) {
    std::memcpy(out, source, taken);
    out += taken;
  } else if (source[0] == '=' && escape_equals) {
    taken = 1;
    std::memcpy(out, kEqualsReference, sizeof kEqualsReference - 1);
    out += sizeof kEqualsReference - 1;
  } else if (utf8) {
    taken = decode_utf8(source, size, code_point);
    if (taken != 0) {
      out += put_cp1250(out, code_point);
    }
  } else {
    taken = 1;
    *out++ = source[0];
  }
  return taken;
}

// What convert_as returns when, read as UTF-8, the text turns out not to be
// UTF-8.
constexpr std::size_t kNotUtf8 = SIZE_MAX;

// Writes source converted, at most kMaxChars characters, and returns the
// bytes written, or kNotUtf8; read as UTF-8 the text must be UTF-8 as a
// whole, also past the characters written.
template <bool kName>
std::size_t convert_as(char* out, const char* source, std::size_t size, bool utf8) {
  char* const start = out;
  const char* at = source;
  const char* const end = source + size;
  // Where the room for characters ends: kMaxChars bytes on, were each
  // character one byte, and a byte further for each byte a character takes
  // beyond its first. Most texts end before.
  const char* stop = size > kMaxChars ? source + kMaxChars : end;
  while (at < stop) {
    // No byte past ASCII is plain: a letter that starts a name or follows
    // another needs no look for plain bytes.
    if (static_cast<unsigned char>(*at) < 0x80) {
      const std::size_t plain = copy_plain<kName>(out, at, stop, source);
      at += plain;
      out += plain;
      if (at == stop) {
        break;
      }
    }
    const unsigned char letter = utf8 ? two_byte_letter(at, static_cast<std::size_t>(end - at)) : 0;
    if (letter != 0) {
      *out++ = static_cast<char>(letter);
      at += 2;
      stop += stop < end ? 1 : 0;
      continue;
    }
    if (*at == '\0') {
      return static_cast<std::size_t>(out - start);
    }
    const std::size_t taken = put_other(out, at, static_cast<std::size_t>(end - at), utf8, kName);
    if (taken == 0) {
      return kNotUtf8;
    }
    at += taken;
    stop = static_cast<std::size_t>(end - stop) > taken - 1 ? stop + (taken - 1) : end;
  }
  if (utf8 && at < end) {
    const void* const nul = std::memchr(at, '\0', static_cast<std::size_t>(end - at));
    const char* const text_end = nul != nullptr ? static_cast<const char*>(nul) : end;
    if (!is_utf8(at, static_cast<std::size_t>(text_end - at))) {
      return kNotUtf8;
    }
  }
  return static_cast<std::size_t>(out - start);
}

template <bool kName>
std::size_t convert(char* dest, const char* source, std::size_t size) {
  // Decided for the whole text, not byte by byte: a Windows-1250 pair such
  // as "ŘŠ" (D8 8A) is a well-formed UTF-8 character by chance. Read as
  // UTF-8 first, as nearly every text is, and again as it stands where that
  // fails.
  std::size_t written = convert_as<kName>(dest, source, size, true);
  if (written == kNotUtf8) {
    written = convert_as<kName>(dest, source, size, false);
  }
  dest[written] = '\0';
  return written;
}

}  // namespace

std::size_t convert_name(char* dest, const char* source, std::size_t size) {
  return convert<true>(dest, source, size);
}

std::size_t convert_number(char* dest, const char* source, std::size_t size) {
  return convert<false>(dest, source, size);
}

}  // namespace dialsheet
