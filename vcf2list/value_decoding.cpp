#include "value_decoding.h"

namespace dialsheet {

namespace {

constexpr int kNotHex = -1;

int hex_digit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  return kNotHex;
}

}  // namespace

std::size_t undo_quoted_printable(const char* in, std::size_t size, char* out) {
  std::size_t written = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const int high = in[i] == '=' && i + 2 < size ? hex_digit(in[i + 1]) : kNotHex;
    const int low = high != kNotHex ? hex_digit(in[i + 2]) : kNotHex;
    if (low != kNotHex) {
      out[written++] = static_cast<char>(high << 4 | low);
      i += 2;
    } else {
      out[written++] = in[i];
    }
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
