// UTF-16 input, as some address books export it, turned into UTF-8: the
// reader's names for the conversion every program's files share.
#pragma once

#include <cstddef>

#include "wide_text.h"

namespace dialsheet {

using Utf16Step = WideStep;  // read: bytes of UTF-16 taken; written: bytes of UTF-8 made

// Converts the UTF-16 at in (size bytes, big- or little-endian) into out,
// which has room bytes, as far as both allow (see wide_bytes_to_utf8).
inline Utf16Step utf16_to_utf8(const unsigned char* in, std::size_t size, bool big_endian, bool last,
                               char* out, std::size_t room) {
  return wide_bytes_to_utf8(in, size, big_endian, last, out, room);
}

}  // namespace dialsheet
