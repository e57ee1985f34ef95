#include "value_decoding.h"

#include "inlining.h"

namespace dialsheet {

// A call of its own, so that a value in UTF-8 costs no registers saved for
// the charsets.
DIALSHEET_NOINLINE std::size_t undo_quoted_printable(const char* in, std::size_t size, char* out) {
  std::size_t read = 0;
  std::size_t written = 0;
  // A triplet starts before the last two bytes.
  const std::size_t triplets_end = size > 2 ? size - 2 : 0;
  while (read < triplets_end) {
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
  // Too few bytes for a triplet.
  while (read < size) {
    out[written++] = in[read++];
  }
  return written;
}

namespace {

// The six bits a base64 digit stands for; 64 for any other byte.
unsigned base64_digit(unsigned char byte) {
  const unsigned c = byte;
  if (c - 'A' < 26U) {
    return c - 'A';
  }
  if (c - 'a' < 26U) {
    return c - 'a' + 26U;
  }
  if (c - '0' < 10U) {
    return c - '0' + 52U;
  }
  return c == '+' ? 62U : c == '/' ? 63U : 64U;
}

}  // namespace

DIALSHEET_NOINLINE std::size_t undo_base64(const char* in, std::size_t size, char* out) {
  std::size_t written = 0;
  unsigned bits = 0;
  unsigned bit_count = 0;
  unsigned padding = 0;
  char last = '\0';
  for (std::size_t read = 0; read < size; ++read) {
    const auto c = static_cast<unsigned char>(in[read]);
    if (c == ' ' || c == '\t') {
      continue;
    }
    if (c == '=') {
      ++padding;
      continue;
    }
    const unsigned digit = base64_digit(c);
    if (digit > 63 || padding > 0) {
      return kNotBase64;
    }
    bits = bits << 6U | digit;
    bit_count += 6;
    if (bit_count >= 8) {
      bit_count -= 8;
      const auto byte = static_cast<char>(bits >> bit_count);
      // A line end, CR LF as one, is a space, as a value's text has no lines.
      if (byte != '\n' || last != '\r') {
        out[written++] = byte == '\r' || byte == '\n' ? ' ' : byte;
      }
      last = byte;
    }
  }
  // Six bits left over are no byte; two or four are the padding's.
  return padding > 2 || bit_count >= 6 ? kNotBase64 : written;
}

Value decode_written_value(const PropertyHead& head, const char* value, std::size_t size,
                           ValueBuffers& buffers) {
  Value result{value, size < kValueRoom ? size : kValueRoom};
  if (head.encoding == Encoding::kQuotedPrintable) {
    result.size = undo_quoted_printable(result.data, result.size, buffers.unquoted);
    result.data = buffers.unquoted;
  } else if (head.encoding == Encoding::kBase64) {
    const std::size_t decoded = undo_base64(result.data, result.size, buffers.unquoted);
    if (decoded != kNotBase64) {
      result = Value{buffers.unquoted, decoded};
    }
  }
  if (head.charset != Charset::kAsWritten) {
    result.size = to_utf8(head.charset, result.data, result.size, buffers.utf8, sizeof buffers.utf8);
    result.data = buffers.utf8;
  }
  return result;
}

}  // namespace dialsheet
