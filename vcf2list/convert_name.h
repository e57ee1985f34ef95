// Names and numbers from the vCard's text to the phone list's: Windows-1250,
// with a reference "&#N;" for each character the code page lacks.
#pragma once

#include <cstddef>

namespace dialsheet {

// What the text converted is: a name, whose "=" is written as "&#61;" so
// that the list's first "=" still ends the name, or a number, whose "="
// stays as it is.
enum class TextUse { kName, kNumber };

// Writes the text source (size bytes; a NUL among them ends it), a name or
// a number as use says, into dest (kNameSize bytes) converted, NUL-ended,
// and returns the bytes written before the NUL. A source that is valid
// UTF-8 as a whole is decoded; any other is taken to be Windows-1250
// already and passes unchanged. At most kMaxNameChars characters are
// written, a reference counting as one.
std::size_t convert_name(char* dest, const char* source, std::size_t size, TextUse use);

}  // namespace dialsheet
