// The one place that turns the vCard's bytes into logical lines: physical
// lines end at LF, CR LF or a lone CR; empty lines are dropped; a line
// that starts with a space or a tab continues the one before it; in a
// quoted-printable value a line ending in "=" continues on the next line;
// a byte order mark at the start is skipped, and a UTF-16 file (marked so)
// is read as UTF-8. read_lines assembles them: a line that lies whole in
// the window and is not continued is handed out where it lies; any other
// is joined in held (join_line), where a folded one of a property that
// does not matter is handed out as its head, its folds passed over.
#pragma once

#include <cstddef>
#include <cstdint>

#include "reader_sizes.h"
#include "scan_kit.h"
#include "text_file.h"

namespace dialsheet {

// A line as it lies in the window, or held: valid until the next line is
// read. At least kReadSlack bytes may be read after the start of the
// line, in the window's slack or the held line's room, so that a look at
// its first bytes may take in those after its end.
struct LogicalLine {
  const char* data;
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
  std::size_t end = 0;  // at most kReadBlock
  char utf8[kReadBlock + kReadSlack];
  char held[kLineRoom];  // a line joined from several physical lines
};

void open_lines(LineReader& lines, TextReader& input);

// The logical line at the window's start joined in held, or for a folded
// property that does not matter its head, its folds passed over: false at
// the end of the input.
bool join_line(LineReader& lines, LogicalLine& line);

// A run of common lines being handed out where they lie in the window.
// Pointers rather than offsets: fewer values for the loop to keep.
struct LineRun {
  const char* window;
  const char* view_end;  // the window's end
  const char* from;      // where the next line starts
};

inline bool is_fold(char c) { return c == ' ' || c == '\t'; }

// The start of the stretch that holds at.
inline const char* stretch_of(const char* window, const char* at) {
  return at - static_cast<std::size_t>(at - window) % kStretch;
}

// Where the line after the row of line ends (CR LF, blank lines) that
// starts at the lowest bit of ends, in the stretch at stretch, starts;
// nullptr when the row reaches the window's end. Adding its lowest bit to
// the map clears the row and sets the bit of the byte after it, which gives
// after_row, unless the row goes on to the stretch's end (after_row 0);
// then the bytes after it are looked at.
inline const char* after_row_of_ends(const char* stretch, LineEndBits ends, const char* view_end,
                                     LineEndBits& after_row) {
  after_row = ends + (ends & (~ends + 1));
  if (after_row != 0) {
    return stretch + first_bit(after_row);
  }
  const char* next = stretch + kStretch;
  while (next < view_end && is_line_end(*next)) {
    ++next;
  }
  return next == view_end ? nullptr : next;
}

// Takes the lines that end in the stretch at stretch, whose CRs and LFs
// are ends: false where the run ends, at a line that is not common. A line
// is handed out once the line ends after it (and the empty lines among
// them) are passed and the next line's first byte shows that it does not
// continue it; a folded one is left to be joined.
template <typename Take>
inline bool take_stretch(LineRun& run, const char* stretch, LineEndBits ends, Take& take) {
  const char* const view_end = run.view_end;
  const char* from = run.from;
  // Only the first line that ends here can have started a stretch or more
  // before it, and so be longer than the room for a line.
  if (stretch - from > static_cast<std::ptrdiff_t>(kLineRoom - kStretch) && ends != 0 &&
      stretch + first_bit(ends) - from > static_cast<std::ptrdiff_t>(kLineRoom)) {
    return false;
  }
  while (ends != 0) {
    const char* const end = stretch + first_bit(ends);
    // A line ending in "=" may go on at the next one.
    if (end[-1] == '=') {
      run.from = from;
      return false;
    }
    LineEndBits after_row = 0;
    const char* const next = after_row_of_ends(stretch, ends, view_end, after_row);
    if (next == nullptr || is_fold(*next)) {
      run.from = from;
      return false;
    }
    take(LogicalLine{from, static_cast<std::size_t>(end - from)});
    from = next;
    ends &= after_row;
  }
  run.from = from;
  return true;
}

// Hands take the common lines from the window's start on, where they lie:
// those that end in the window's whole stretches, do not end in "=" and
// are not continued. Stops before the first line that is not common.
template <typename Take>
inline void take_common_lines(LineReader& lines, Take& take) {
  if (!lines.started) {
    return;
  }
  LineRun run{lines.window, lines.window + lines.end, lines.window + lines.start};
  while (run.from < run.view_end && is_line_end(*run.from)) {
    ++run.from;
  }
  const char* stretch = stretch_of(run.window, run.from);
  const char* const last_stretch = run.window + lines.end / kStretch * kStretch;
  while (stretch < last_stretch) {
    LineEndBits ends = line_ends(stretch);
    if (run.from > stretch) {
      ends &= ~LineEndBits{0} << (run.from - stretch);
    }
    if (!take_stretch(run, stretch, ends, take)) {
      break;
    }
    // Blank lines may have taken the next line's start past the next
    // stretch.
    stretch += kStretch;
    if (run.from - stretch >= static_cast<std::ptrdiff_t>(kStretch)) {
      stretch = stretch_of(run.window, run.from);
    }
  }
  lines.start = static_cast<std::size_t>(run.from - run.window);
}

// Hands take every logical line of the input, in order: the common ones
// where they lie, each other one joined.
template <typename Take>
void read_lines(LineReader& lines, Take take) {
  LogicalLine line{};
  for (;;) {
    take_common_lines(lines, take);
    if (!join_line(lines, line)) {
      return;
    }
    take(line);
  }
}

}  // namespace dialsheet
