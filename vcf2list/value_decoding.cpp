#include "value_decoding.h"

namespace dialsheet {

namespace {

constexpr int kNotHex = -1;

struct HexDigits {
  signed char value[256];
};

constexpr HexDigits make_hex_digits() {
  HexDigits digits{};
  for (int c = 0; c < 256; ++c) {
    digits.value[c] = static_cast<signed char>(c >= '0' && c <= '9'   ? c - '0'
                                               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                                      : kNotHex);
  }
  return digits;
}

constexpr HexDigits kHexDigits = make_hex_digits();

int hex_digit(char c) { return kHexDigits.value[static_cast<unsigned char>(c)]; }

}  // namespace

std::size_t undo_quoted_printable(const char* in, std::size_t size, char* out) {
  std::size_t written = 0;
  bool after_cr = false;
  for (std::size_t i = 0; i < size; ++i) {
    // Either digit not hex makes the pair negative.
    const int pair =
        in[i] == '=' && i + 2 < size ? hex_digit(in[i + 1]) * 16 | hex_digit(in[i + 2]) : kNotHex;
    if (pair < 0) {
      out[written++] = in[i];
      after_cr = false;
      continue;
    }
    i += 2;
    const auto byte = static_cast<char>(pair);
    if (byte != '\r' && byte != '\n') {
      out[written++] = byte;
      after_cr = false;
      continue;
    }
    // A line end, CR LF as one, is a space, as a value's text has no lines.
    if (byte == '\r' || !after_cr) {
      out[written++] = ' ';
    }
    after_cr = byte == '\r';
  }
  return written;
}

Value decode_value(const PropertyHead& head, const char* value, std::size_t size, ValueBuffers& buffers) {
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
