// Names and numbers from the vCard's text to the phone list's: Windows-1250,
// with a reference "&#N;" for each character the code page lacks.
#pragma once

#include <cstddef>

namespace dialsheet {

// Writes the text source (size bytes; a NUL among them ends it), a name,
// into dest (kNameSize bytes) converted, NUL-ended, and returns the bytes
// written before the NUL. A source that is valid UTF-8
// as a whole is decoded; any other is taken to be Windows-1250 already and
// passes unchanged. At most kMaxNameChars characters are written, a
// reference counting as one, and "=" is written as "&#61;", so that the
// list's first "=" still ends the name.
std::size_t convert_name(char* dest, const char* source, std::size_t size);

// The same for a number, whose "=" stays as it is.
std::size_t convert_number(char* dest, const char* source, std::size_t size);

}  // namespace dialsheet
