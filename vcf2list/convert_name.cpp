#include "convert_name.h"

#include <cstdint>
#include <cstring>

#include "cp1250.h"
#include "limits.h"
#include "scan_kit.h"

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

// The Windows-1250 byte of a letter the code page has, as the two bytes of
// UTF-8 lead and trail, as nearly every letter of a name is; 0 for any
// other pair.
unsigned char letter_byte(unsigned char lead, char trail) {
  // A trail byte (10xxxxxx) is below -64 as a signed byte. With one, a lead
  // byte 110xxxxx gives the code point as lead * 64 + trail less 0x3080; a
  // lead that is not one, or one of a code point out of the table, gives a
  // place below or past the table.
  const auto signed_trail = static_cast<signed char>(trail);
  const unsigned place = (static_cast<unsigned>(lead) << 6) + static_cast<unsigned>(signed_trail + 256) -
                         (0x3080U + kFirstHighCharacter);
  if (signed_trail >= -64 || place >= kLetterEnd - kFirstHighCharacter) {
    return 0;
  }
  return kCp1250Letters.byte[place];
}

// The same for the character at the front of source.
unsigned char two_byte_letter(const char* source, std::size_t size) {
  if (size < 2) {
    return 0;
  }
  return letter_byte(static_cast<unsigned char>(source[0]), source[1]);
}

// The bytes of the text one character took and the bytes written for it.
struct Put {
  std::size_t taken;
  std::size_t written;
};

// Writes any other character at the front of source: a reference as it
// stands, a name's "=" as a reference, read as UTF-8 the character in
// Windows-1250, else the byte as it stands. Takes no bytes when read as
// UTF-8 no character starts there.
Put put_other(char* out, const char* source, std::size_t size, bool utf8, bool escape_equals) {
  char32_t code_point = 0;
  const std::size_t reference = source[0] == '&' ? reference_size(source, size, code_point) : 0;
  if (reference != 0) {
    std::memcpy(out, source, reference);
    return {reference, reference};
  }
  if (source[0] == '=' && escape_equals) {
    std::memcpy(out, kEqualsReference, sizeof kEqualsReference - 1);
    return {1, sizeof kEqualsReference - 1};
  }
  if (!utf8) {
    *out = source[0];
    return {1, 1};
  }
  const std::size_t taken = decode_utf8(source, size, code_point);
  return {taken, taken != 0 ? put_cp1250(out, code_point) : 0};
}

// What convert_as returns when, read as UTF-8, the text turns out not to be
// UTF-8.
constexpr std::size_t kNotUtf8 = SIZE_MAX;

// Texts of up to kShortText bytes, nearly every name, are converted from a
// copy with room after it, their stops (the bytes where a run of plain ones
// ends) first marked in a word of bits from the text itself. The runs
// between them are then copied kLookSize bytes at a time from the copy, and
// no step waits on the one before to find where the next stop is.
constexpr std::size_t kLookSize = 16;
constexpr std::size_t kShortText = 2 * kLookSize;
using Stops = std::uint64_t;
static_assert(kShortText < 8 * sizeof(Stops), "a bit for each byte of a short text and one for its end");

// No byte of a short text makes more than the five of "&#61;", and a run
// copied goes whole past them.
static_assert(kShortText * (sizeof kEqualsReference - 1) + kLookSize <= kNameSize,
              "the copy of a run fits past the longest short text converted");

// Copies the text (1 to kShortText bytes) to the front of copy and returns
// its stops with a bit for its end.
template <bool kName>
Stops copy_short_text(char* copy, const char* source, std::size_t size) {
  static_assert(kShortText == kLongestEights, "a short text of eight bytes or more fits eights");
  if (size >= kEight) {
    copy_eights(copy, source, size);
  } else {
    std::memcpy(copy, source, size);
  }
  return text_stops<kName>(source, size) | Stops{1} << size;
}

// convert_as for a short text read as UTF-8.
template <bool kName>
std::size_t convert_short(char* out, const char* source, std::size_t size) {
  // NULs after the text: the byte after a last lead byte is read, and the
  // copy of a run reads on past its end, at most kLookSize bytes.
  char copy[kShortText + kLookSize];
  Stops stops = copy_short_text<kName>(copy, source, size);
  std::memset(copy + size, 0, kLookSize);
  char* const start = out;
  std::size_t at = 0;
  for (;;) {
    const auto stop = static_cast<std::size_t>(__builtin_ctzll(stops));
    std::memcpy(out, copy + at, kLookSize);
    if (stop - at > kLookSize) {
      std::memcpy(out + kLookSize, copy + at + kLookSize, kLookSize);
    }
    out += stop - at;
    if (stop == size) {
      break;
    }
    const unsigned char letter = letter_byte(static_cast<unsigned char>(copy[stop]), copy[stop + 1]);
    if (letter != 0) {
      *out++ = static_cast<char>(letter);
      at = stop + 2;
      // The lead's bit and the trail's: no byte past ASCII is plain.
      stops &= ~Stops{3} << stop;
      continue;
    }
    if (copy[stop] == '\0') {
      break;
    }
    const Put put = put_other(out, source + stop, size - stop, true, kName);
    if (put.taken == 0) {
      return kNotUtf8;
    }
    out += put.written;
    at = stop + put.taken;
    stops &= ~Stops{0} << at;
  }
  return static_cast<std::size_t>(out - start);
}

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
    const Put put = put_other(out, at, static_cast<std::size_t>(end - at), utf8, kName);
    if (put.taken == 0) {
      return kNotUtf8;
    }
    out += put.written;
    at += put.taken;
    stop = static_cast<std::size_t>(end - stop) > put.taken - 1 ? stop + (put.taken - 1) : end;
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
  // Numbers are converted seldom, nearly all being their own text: only
  // names take the short way, which the Windows program would else hold twice.
  std::size_t written = kName && size - 1 < kShortText ? convert_short<kName>(dest, source, size)
                                                       : convert_as<kName>(dest, source, size, true);
  if (written == kNotUtf8) {
    written = convert_as<kName>(dest, source, size, false);
  }
  dest[written] = '\0';
  return written;
}

}  // namespace

std::size_t convert_name(char* dest, const char* source, std::size_t size, TextUse use) {
  return use == TextUse::kName ? convert<true>(dest, source, size) : convert<false>(dest, source, size);
}

}  // namespace dialsheet
