// Quoted-printable undone the plainest way, one byte at a time, for the
// unit tests and the fuzz target to hold the importer's decoder to.
#pragma once

#include <string>

namespace dialsheet {

inline int reference_hex_digit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  return -1;
}

// "=" and two hex digits are that byte; an encoded CR, LF or CR LF is one
// space; anything else, a lone "=" too, is itself.
inline std::string reference_unquoted(const std::string& in) {
  std::string out;
  bool after_cr = false;
  std::size_t i = 0;
  while (i < in.size()) {
    const int high = i + 2 < in.size() && in[i] == '=' ? reference_hex_digit(in[i + 1]) : -1;
    const int low = high >= 0 ? reference_hex_digit(in[i + 2]) : -1;
    if (low < 0) {
      out += in[i];
      after_cr = false;
      ++i;
      continue;
    }
    const char byte = static_cast<char>(high * 16 + low);
    i += 3;
    if (byte == '\n' && after_cr) {
      after_cr = false;
    } else if (byte == '\r' || byte == '\n') {
      out += ' ';
      after_cr = byte == '\r';
    } else {
      out += byte;
      after_cr = false;
    }
  }
  return out;
}

}  // namespace dialsheet
