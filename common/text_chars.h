// A phone list or a template read in the page's characters: Windows-1250
// bytes and references, whichever way the file was saved. A file that starts
// with a UTF-16 byte order mark (either byte order) is read as the same text
// saved as UTF-8. A file that starts with a UTF-8 byte order mark, or whose
// text is valid UTF-8 and holds a character beyond ASCII, is read as UTF-8
// and converted character by character; any other is taken to be
// Windows-1250 and read as it stands.
#pragma once

#include <cstddef>

#include "text_file.h"

namespace dialsheet {

// Decides how the file is read, before its first piece: looks at the whole
// text ahead and starts again at its first character (after the mark).
void choose_encoding(TextReader& reader);

// The next piece of a line, in the page's characters, into out: at most
// max_chars characters, a reference counting as one; the line end (LF, or
// CR LF read as LF) counts as one and ends the piece. A piece never splits a
// character or a reference. From a UTF-8 file each character becomes its
// Windows-1250 byte, else its reference; a byte that is no well-formed UTF-8
// passes as it is. out has room for max_chars * kMaxReferenceSize + 1 bytes
// and is ended with a NUL; size is the bytes before it (which may hold a NUL
// of the file). False at the end of the input.
bool read_chars(TextReader& reader, char* out, std::size_t max_chars, std::size_t& size);

}  // namespace dialsheet
