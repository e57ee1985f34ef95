/*
 * Matches a charset's name against a small table and turns a value's bytes from that charset into
 * UTF-8. The enum value that charset_named returns is what to_utf8 takes: it picks a plain copy
 * or, byte by byte, a code point that is then encoded. No state is kept between calls.
 */
#include "charsets.h"

#include <cstring>

#include "cp1250.h"
#include "text_case.h"

namespace dialsheet {

namespace {

#include "charset_tables.inc"

struct NamedCharset {
  const char* name;
  std::size_t size;  // so that a name of another size, as UTF-8, is passed at once
  Charset charset;
};

template <std::size_t N>
constexpr NamedCharset named(const char (&name)[N], Charset charset) {
  // N counts the closing NUL too: "ISO-8859-2" is an array of 11, its size 10.
  return NamedCharset{name, N - 1, charset};
}

constexpr NamedCharset kCharsets[] = {
    named("WINDOWS-1250", Charset::kWindows1250),
    named("ISO-8859-2", Charset::kIso8859_2),
    named("ISO-8859-1", Charset::kIso8859_1),
    named("WINDOWS-1252", Charset::kWindows1252),
};

char32_t code_point(Charset charset, unsigned char byte) {
  if (byte < 0x80) {
    return byte;
  }
  switch (charset) {
    case Charset::kWindows1250:
      return cp1250_code_point(byte);
    case Charset::kIso8859_2:
      // The tables start at byte 0x80, so the ASCII test above must come first: a lower byte would
      // index before the table.
      return kIso8859_2[byte - 0x80];
    case Charset::kIso8859_1:
      return kIso8859_1[byte - 0x80];
    case Charset::kWindows1252:
      return kWindows1252[byte - 0x80];
    case Charset::kAsWritten:
      break;
  }
  return byte;
}

constexpr std::size_t shortest_charset_name() {
  std::size_t shortest = kCharsets[0].size;
  for (const NamedCharset& known : kCharsets) {
    shortest = known.size < shortest ? known.size : shortest;
  }
  return shortest;
}

// Adding a shorter name to the table stops the build here until the header's constant follows.
static_assert(shortest_charset_name() == kShortestCharsetName, "the shortest name known");

constexpr std::size_t longest_charset_name() {
  std::size_t longest = 0;
  for (const NamedCharset& known : kCharsets) {
    longest = known.size > longest ? known.size : longest;
  }
  return longest;
}

}  // namespace

// For UTF-8, 5 - 10 wraps to a huge number, above 12 - 10 = 2, so one comparison turns away names
// too short and too long.
Charset charset_named(const char* name, std::size_t size) {
  // Most often UTF-8, shorter than every name here: the difference wraps.
  if (size - shortest_charset_name() > longest_charset_name() - shortest_charset_name()) {
    return Charset::kAsWritten;
  }
  for (const NamedCharset& known : kCharsets) {
    if (size == known.size && equals_upper(name, size, known.name)) {
      return known.charset;
    }
  }
  return Charset::kAsWritten;
}

std::size_t to_utf8(Charset charset, const char* value, std::size_t size, char* out, std::size_t room) {
  if (charset == Charset::kAsWritten) {
    const std::size_t kept = size < room ? size : room;
    std::memcpy(out, value, kept);
    return kept;
  }
  std::size_t written = 0;
  for (std::size_t i = 0; i < size; ++i) {
    char bytes[kMaxUtf8Size];
    const std::size_t length = put_utf8(bytes, code_point(charset, static_cast<unsigned char>(value[i])));
    // The character is encoded aside first, so no part of it reaches out. As written never passes
    // room, the subtraction cannot wrap.
    if (length > room - written) {
      break;
    }
    std::memcpy(out + written, bytes, length);
    written += length;
  }
  return written;
}

}  // namespace dialsheet
