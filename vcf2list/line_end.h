// Finding where a physical line of the vCard ends.
#pragma once

namespace dialsheet {

// The first CR or LF in [from, to), or to when there is none. The one place
// that looks at every byte of the vCard, so it goes 16 bytes at a time.
const char* find_line_end(const char* from, const char* to);

}  // namespace dialsheet
