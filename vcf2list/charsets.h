// The charsets a vCard value may be written in, and their way to UTF-8.
#pragma once

#include <cstddef>

namespace dialsheet {

enum class Charset : unsigned char {
  kAsWritten,  // UTF-8, US-ASCII or a charset not known here: the bytes stay
  kWindows1250,
  kIso8859_2,
  kIso8859_1,
  kWindows1252,
};

// The charset a CHARSET parameter's value names, compared without regard
// to case; kAsWritten for a name not known here.
Charset charset_named(const char* name, std::size_t size);
// The size of the shortest name charset_named knows (checked beside them).
constexpr std::size_t kShortestCharsetName = 10;

// Writes the value in UTF-8 to out, which has room for room bytes, and
// returns the bytes written; a character that does not fit whole ends the
// value there. kAsWritten copies the bytes as they are.
std::size_t to_utf8(Charset charset, const char* value, std::size_t size, char* out, std::size_t room);

}  // namespace dialsheet
