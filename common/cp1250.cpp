/*
 * Converts single characters between UTF-8, Windows-1250 bytes and decimal references. One table
 * of the upper 128 bytes yields, at compile time, a direct array for characters below kLetterEnd
 * and a sorted index for the signs above it. put_cp1250 picks between the two by code point and
 * falls back to a reference when neither has the character. Nothing here changes shared state, and
 * the writers do not check the room in out, so callers must provide the header's maximum sizes.
 */
#include "cp1250.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace dialsheet {

namespace {

constexpr unsigned kFirstHighByte = 0x80;
constexpr std::size_t kHighBytes = 128;

// The characters of the bytes 0x80 to 0xFF; below them the code page is ASCII.
// All of them lie below U+10000, so two bytes hold each.
constexpr std::uint16_t kHighHalf[kHighBytes] = {
#include "cp1250_table.inc"
};

// The table's C1 controls stand for the undefined bytes: no character.
constexpr bool is_character(char32_t code_point) { return code_point >= 0xA0; }

// The code page's characters from first on.
constexpr std::size_t count_characters(char32_t first) {
  std::size_t count = 0;
  for (const char32_t code_point : kHighHalf) {
    count += is_character(code_point) && code_point >= first ? 1 : 0;
  }
  return count;
}

// A table entry left out would be zero, which is no character, so a short table fails here: 128
// bytes less the five undefined ones leave 123.
static_assert(count_characters(0) == 123, "the code page has 123 characters beyond ASCII");
constexpr std::size_t kSearchedCharacters = count_characters(kLetterEnd);

struct Character {
  std::uint16_t code_point;
  unsigned char byte;
};

// The code page's characters from kLetterEnd on (signs: dashes, quotes, €)
// in code point order, to find a character's byte by binary search.
constexpr std::array<Character, kSearchedCharacters> make_index() {
  std::array<Character, kSearchedCharacters> index{};
  std::size_t count = 0;
  for (std::size_t i = 0; i < kHighBytes; ++i) {
    const std::uint16_t code_point = kHighHalf[i];
    // This must stay the same test as in count_characters, which sized the array; then count ends
    // exactly at its size.
    if (!is_character(code_point) || code_point < kLetterEnd) {
      continue;
    }
    std::size_t at = count++;
    // Insertion sort, since byte order is not code point order: the euro sign (byte 0x80, U+20AC)
    // has to move behind the low quote (byte 0x82, U+201A).
    for (; at > 0 && index[at - 1].code_point > code_point; --at) {
      index[at] = index[at - 1];
    }
    index[at] = {code_point, static_cast<unsigned char>(kFirstHighByte + i)};
  }
  return index;
}

constexpr std::array<Character, kSearchedCharacters> kIndex = make_index();

constexpr Cp1250Letters make_letters() {
  Cp1250Letters letters{};
  for (std::size_t i = 0; i < kHighBytes; ++i) {
    const char32_t code_point = kHighHalf[i];
    if (is_character(code_point) && code_point < kLetterEnd) {
      // Š, byte 0x8A and U+0160, lands at index 0xE0. Slots not written stay 0, which cannot be
      // mistaken for a byte, as those stored start at 0x80.
      letters.byte[code_point - kFirstHighCharacter] = static_cast<unsigned char>(kFirstHighByte + i);
    }
  }
  return letters;
}

}  // namespace

// Looked up directly; the characters past them by the search.
const Cp1250Letters kCp1250Letters = make_letters();

namespace {

// Digits are produced last first, so they fill the buffer from its end. U+00F1 gives "241" and a
// length of 6. Callers pass at most U+10FFFF, seven digits, so eight places are enough.
std::size_t put_reference(char* out, char32_t code_point) {
  char digits[8];
  char* first = digits + sizeof digits;
  do {
    *--first = static_cast<char>('0' + code_point % 10);
    code_point /= 10;
  } while (code_point != 0);
  const auto count = static_cast<std::size_t>(digits + sizeof digits - first);
  out[0] = '&';
  out[1] = '#';
  std::memcpy(out + 2, first, count);
  out[2 + count] = ';';
  return count + 3;
}

// The value of a digit of the given base (10 or 16), or -1.
int digit_value(char c, int base) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (base == 16 && c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (base == 16 && c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// Needs eight readable bytes at s; memcpy lets them start at any alignment.
bool ascii_word(const unsigned char* s) {
  std::uint64_t word = 0;
  std::memcpy(&word, s, sizeof word);
  return (word & 0x8080808080808080U) == 0;
}

}  // namespace

std::size_t decode_utf8(const char* data, std::size_t size, char32_t& code_point) {
  const auto* s = reinterpret_cast<const unsigned char*>(data);
  const unsigned lead = s[0];
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  }
  // The second byte's range rules out overlong forms (E0, F0), surrogates
  // (ED) and values past U+10FFFF (F4).
  std::size_t length = 0;
  char32_t value = 0;
  unsigned low = 0x80;
  unsigned high = 0xBF;
  // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only start overlong forms.
  if (lead < 0xC2) {
    return 0;
  }
  if (lead < 0xE0) {
    length = 2;
    value = lead & 0x1FU;
  } else if (lead < 0xF0) {
    length = 3;
    value = lead & 0x0FU;
    low = lead == 0xE0 ? 0xA0 : low;
    high = lead == 0xED ? 0x9F : high;
  } else if (lead < 0xF5) {
    length = 4;
    value = lead & 0x07U;
    low = lead == 0xF0 ? 0x90 : low;
    high = lead == 0xF4 ? 0x8F : high;
  } else {
    return 0;
  }
  // The size test comes first so that s[1] is not read past the end.
  if (size < length || s[1] < low || s[1] > high) {
    return 0;
  }
  // Starts at the second byte again to take in its six bits. For C5 99, value goes from 5 to 5 *
  // 64 + 0x19 = 0x159, which is ř.
  for (std::size_t i = 1; i < length; ++i) {
    if ((s[i] & 0xC0U) != 0x80) {
      return 0;
    }
    value = (value << 6) | (s[i] & 0x3FU);
  }
  code_point = value;
  return length;
}

bool is_utf8(const char* data, std::size_t size) {
  const auto* s = reinterpret_cast<const unsigned char*>(data);
  std::size_t at = 0;
  while (at < size) {
    if (size - at >= 8 && ascii_word(s + at)) {
      at += 8;
      continue;
    }
    char32_t code_point = 0;
    const std::size_t length = decode_utf8(data + at, size - at, code_point);
    if (length == 0) {
      return false;
    }
    at += length;
  }
  return true;
}

std::size_t put_utf8(char* out, char32_t code_point) {
  if (code_point > kMaxCodePoint || (code_point >= 0xD800 && code_point <= 0xDFFF)) {
    code_point = kReplacement;
  }
  if (code_point < 0x80) {
    out[0] = static_cast<char>(code_point);
    return 1;
  }
  std::size_t length = 4;
  unsigned lead = 0xF0;
  if (code_point < 0x800) {
    length = 2;
    lead = 0xC0;
  } else if (code_point < 0x10000) {
    length = 3;
    lead = 0xE0;
  }
  // Filled from the back, so that what is left of code_point belongs in the lead byte: U+20AC
  // gives AC, then 82, then E2.
  for (std::size_t i = length - 1; i > 0; --i) {
    out[i] = static_cast<char>(0x80U | (code_point & 0x3FU));
    code_point >>= 6;
  }
  out[0] = static_cast<char>(lead | code_point);
  return length;
}

std::size_t put_cp1250(char* out, char32_t code_point) {
  if (code_point < kFirstHighByte) {
    out[0] = static_cast<char>(code_point);
    return 1;
  }
  if (code_point < kLetterEnd) {
    const unsigned char byte = kCp1250Letters.byte[code_point - kFirstHighCharacter];
    // Zero also covers U+0080 to U+009F: U+0080 becomes a reference, not byte 0x80, which is the
    // euro sign.
    if (byte != 0) {
      out[0] = static_cast<char>(byte);
      return 1;
    }
    return put_reference(out, code_point);
  }
  const Character* found = std::lower_bound(
      kIndex.begin(), kIndex.end(), code_point,
      [](const Character& character, char32_t wanted) { return character.code_point < wanted; });
  // lower_bound only finds the first entry not below the wanted one, so equality must still be
  // checked.
  if (found != kIndex.end() && found->code_point == code_point) {
    out[0] = static_cast<char>(found->byte);
    return 1;
  }
  return put_reference(out, code_point > kMaxCodePoint ? kReplacement : code_point);
}

char32_t cp1250_code_point(unsigned char byte) {
  return byte < kFirstHighByte ? byte : kHighHalf[byte - kFirstHighByte];
}

std::size_t reference_size(const char* data, std::size_t size, char32_t& code_point) {
  if (size < 4 || data[0] != '&' || data[1] != '#') {
    return 0;
  }
  const bool hex = data[2] == 'x' || data[2] == 'X';
  const int base = hex ? 16 : 10;
  const std::size_t first = hex ? 3 : 2;
  const std::size_t max_digits = hex ? 6 : 7;
  char32_t value = 0;
  std::size_t at = first;
  for (; at < size; ++at) {
    const int digit = digit_value(data[at], base);
    if (digit < 0) {
      break;
    }
    // Leading zeros count as digits too. The limit keeps the whole reference within
    // kMaxReferenceSize and value far from overflow, but value may still exceed kMaxCodePoint.
    if (at - first == max_digits) {
      return 0;
    }
    value = value * static_cast<char32_t>(base) + static_cast<char32_t>(digit);
  }
  // The end test must precede the read of data[at]. A NUL is no digit, so it stops the loop and
  // fails here, with code_point left as it was.
  if (at == first || at == size || data[at] != ';') {
    return 0;
  }
  code_point = value;
  return at + 1;
}

}  // namespace dialsheet
