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
