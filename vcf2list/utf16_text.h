// UTF-16 input, as some address books export it, turned into UTF-8.
#pragma once

#include <cstddef>

namespace dialsheet {

struct Utf16Step {
  std::size_t read;     // bytes of UTF-16 taken
  std::size_t written;  // bytes of UTF-8 made
};

// Converts the UTF-16 at in (size bytes, big- or little-endian) into out,
// which has room bytes, as far as both allow. A unit or surrogate pair cut
// off by the end of in waits for more, unless last says nothing follows.
// A lone surrogate and a lone last byte become U+FFFD, so nothing is
// dropped without a trace.
Utf16Step utf16_to_utf8(const unsigned char* in, std::size_t size, bool big_endian, bool last, char* out,
                        std::size_t room);

}  // namespace dialsheet
