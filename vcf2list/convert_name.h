// Names and numbers from the vCard's text to the phone list's: Windows-1250,
// with a reference "&#N;" for each character the code page lacks.
#pragma once

namespace dialsheet {

// Writes source, a name, into dest (kNameSize bytes) converted. A source
// that is valid UTF-8 as a whole is decoded; any other is taken to be
// Windows-1250 already and passes unchanged. At most kMaxNameChars
// characters are written, a reference counting as one, and "=" is written as
// "&#61;", so that the list's first "=" still ends the name.
void convert_name(char* dest, const char* source);

// The same for a number, whose "=" stays as it is.
void convert_number(char* dest, const char* source);

}  // namespace dialsheet
