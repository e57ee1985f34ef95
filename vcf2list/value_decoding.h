// A property's value as bytes of UTF-8 (or of Windows-1250 where a value
// without a charset is written so): quoted-printable or base64 undone, a
// charset other than UTF-8 turned into it.
#pragma once

#include <cstddef>

#include "property_head.h"
#include "reader_sizes.h"

namespace dialsheet {

struct ValueBuffers {
  char unquoted[kValueRoom];  // after quoted-printable
  char utf8[kValueRoom];      // after the charset
};

struct Value {
  const char* data;
  std::size_t size;
};

// decode_value for a value that is encoded or in another charset.
Value decode_written_value(const PropertyHead& head, const char* value, std::size_t size,
                           ValueBuffers& buffers);

// The value's bytes, which may lie in the buffers or in the line itself.
// Most values are UTF-8 as they stand, and are here without a call.
inline Value decode_value(const PropertyHead& head, const char* value, std::size_t size,
                          ValueBuffers& buffers) {
  if (is_as_written(head)) {
    return Value{value, size < kValueRoom ? size : kValueRoom};
  }
  return decode_written_value(head, value, size, buffers);
}

// Undoes quoted-printable: "=" and two hex digits (in either case) become
// that byte, except that an encoded line end (CR LF, CR or LF) becomes a
// space; an "=" not followed by two hex digits stays as it is. Returns the
// size of out, which needs room for size bytes. Quoted-printable is the only
// way a line end gets into a value, so no later step looks for one.
std::size_t undo_quoted_printable(const char* in, std::size_t size, char* out);

// What undo_base64 gives for a value that is not base64.
constexpr std::size_t kNotBase64 = static_cast<std::size_t>(-1);

// Decodes base64: "A"-"Z", "a"-"z", "0"-"9", "+" and "/", then at most two
// "=" (or none); spaces and tabs anywhere are passed over. A decoded line
// end (CR LF, CR or LF) becomes a space, as in quoted-printable. Returns the
// size of out, which needs room for size bytes, or kNotBase64 when the value
// holds anything else or stops short of a whole byte; out is then garbage.
std::size_t undo_base64(const char* in, std::size_t size, char* out);

struct HexDigits {
  signed char value[256];  // a hex digit's value, -1 for any other byte
};

constexpr HexDigits make_hex_digits() {
  HexDigits digits{};
  for (int c = 0; c < 256; ++c) {
    digits.value[c] = static_cast<signed char>(c >= '0' && c <= '9'   ? c - '0'
                                               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                                      : -1);
  }
  return digits;
}

inline constexpr HexDigits kHexDigits = make_hex_digits();

// The byte the two hex digits at in stand for, or a negative number when
// either is no hex digit.
inline int hex_pair(const char* in) {
  return kHexDigits.value[static_cast<unsigned char>(in[0])] * 16 |
         kHexDigits.value[static_cast<unsigned char>(in[1])];
}

}  // namespace dialsheet
