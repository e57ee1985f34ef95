// The one place that turns the vCard's bytes into logical lines: physical
// lines end at LF, CR LF or a lone CR; empty lines are dropped; a line
// that starts with a space or a tab continues the one before it; in a
// quoted-printable value a line ending in "=" continues on the next line;
// a byte order mark at the start is skipped, and a UTF-16 file (marked so)
// is read as UTF-8.
#pragma once

#include <cstddef>

#include "line_end.h"
#include "text_file.h"

namespace dialsheet {

// The most bytes of one logical line that are held. The rest of a longer
// line is read past: a name or number is far shorter, and a property that
// does not matter (a PHOTO of thousands of lines) is not held at all
// beyond its head.
constexpr std::size_t kLineRoom = std::size_t{1} << 13;
static_assert(kLineRoom < kReadBlock, "a whole line is read in place when the buffer holds it");

struct LogicalLine {
  const char* data;  // valid until the next line is read
  std::size_t size;  // at most kLineRoom
};

struct LineReader {
  TextReader* input = nullptr;
  bool started = false;  // the start of the input has been looked at
  bool utf16 = false;
  bool big_endian = false;
  // The bytes lines are cut from, [start, end) not yet read: the input's
  // own buffer, or for UTF-16 input the UTF-8 made of it.
  char* window = nullptr;
  std::size_t start = 0;
  std::size_t end = 0;
  char utf8[kReadBlock];
  char held[kLineRoom];  // a line joined from several physical lines
};

void open_lines(LineReader& lines, TextReader& input);

// Every logical line that next_line does not take where it lies: false at
// the end of the input.
bool read_line(LineReader& lines, LogicalLine& line);

// The next logical line; false at the end of the input. Here, so that the
// common case costs no call: a line that lies whole in the window, does not
// end in "=" and is followed by one line end and a line that does not
// continue it is handed out where it lies.
inline bool next_line(LineReader& lines, LogicalLine& line) {
  const char* const begin = lines.window + lines.start;
  const char* const stop = lines.window + lines.end;
  if (lines.started && begin < stop && *begin != '\r' && *begin != '\n') {
    const char* const end = find_line_end(begin, stop);
    // The line end and the byte after it are in the window.
    if (stop - end > 2 && static_cast<std::size_t>(end - begin) <= kLineRoom && end[-1] != '=') {
      const char* const next = end + (end[0] == '\r' && end[1] == '\n' ? 2 : 1);
      if (*next != '\r' && *next != '\n' && *next != ' ' && *next != '\t') {
        line.data = begin;
        line.size = static_cast<std::size_t>(end - begin);
        lines.start = static_cast<std::size_t>(next - lines.window);
        return true;
      }
    }
  }
  return read_line(lines, line);
}

}  // namespace dialsheet
