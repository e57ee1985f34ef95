#include "logical_lines.h"

#include <cstring>

#include "cp1250.h"
#include "property_head.h"
#include "wide_text.h"

namespace dialsheet {

namespace {

constexpr unsigned char kUtf8Mark[] = {0xEF, 0xBB, 0xBF};
constexpr std::size_t kMarkLookahead = sizeof kUtf8Mark;
constexpr std::size_t kUtf16MarkSize = 2;

// Makes more bytes follow lines.end, keeping the unread ones (they move to
// the front). False when none came: the input is at its end.
bool fill_utf8(LineReader& lines) {
  TextReader& input = *lines.input;
  const std::size_t had = lines.end - lines.start;
  input.start = lines.start;
  refill_reader(input);
  lines.window = input.buffer;
  lines.start = input.start;
  lines.end = input.end;
  return lines.end - lines.start > had;
}

bool fill_utf16(LineReader& lines) {
  TextReader& input = *lines.input;
  const std::size_t had = lines.end - lines.start;
  std::memmove(lines.utf8, lines.utf8 + lines.start, had);
  lines.start = 0;
  lines.end = had;
  for (;;) {
    // A surrogate pair needs four bytes in view.
    while (input.end - input.start < 2 * kUtf16MarkSize && !input.source_done) {
      refill_reader(input);
    }
    const WideStep step = wide_bytes_to_utf8(
        reinterpret_cast<const unsigned char*>(input.buffer + input.start), input.end - input.start,
        lines.big_endian, input.source_done, lines.utf8 + lines.end, kReadBlock - lines.end);
    input.start += step.read;
    lines.end += step.written;
    if (step.read == 0) {
      return lines.end > had;
    }
  }
}

bool fill(LineReader& lines) { return lines.utf16 ? fill_utf16(lines) : fill_utf8(lines); }

// An ASCII character as the first UTF-16 unit of a file without a mark:
// its zero half comes first in big-endian order, last in little-endian.
bool is_ascii_unit(unsigned char high, unsigned char low) { return high == 0 && low >= 0x09 && low < 0x7F; }

// Skips a UTF-8 byte order mark, or switches to UTF-16 at a UTF-16 one or
// at a first character that is plainly UTF-16.
void read_mark(LineReader& lines) {
  lines.started = true;
  while (lines.end - lines.start < kMarkLookahead && fill(lines)) {
  }
  const auto* front = reinterpret_cast<const unsigned char*>(lines.window + lines.start);
  const std::size_t size = lines.end - lines.start;
  const bool marked = size >= kUtf16MarkSize &&
                      ((front[0] == 0xFF && front[1] == 0xFE) || (front[0] == 0xFE && front[1] == 0xFF));
  const bool unmarked =
      size >= kUtf16MarkSize && (is_ascii_unit(front[0], front[1]) || is_ascii_unit(front[1], front[0]));
  if (size >= sizeof kUtf8Mark && std::memcmp(front, kUtf8Mark, sizeof kUtf8Mark) == 0) {
    lines.start += sizeof kUtf8Mark;
  } else if (marked || unmarked) {
    lines.utf16 = true;
    lines.big_endian = marked ? front[0] == 0xFE : front[0] == 0;
    lines.input->start = lines.start + (marked ? kUtf16MarkSize : 0);
    lines.window = lines.utf8;
    lines.start = 0;
    lines.end = 0;
  }
}

// Moves past line ends, and so past empty lines; false at the end of the
// input.
bool skip_line_ends(LineReader& lines) {
  for (;;) {
    while (lines.start < lines.end && is_line_end(lines.window[lines.start])) {
      ++lines.start;
    }
    if (lines.start < lines.end) {
      return true;
    }
    if (!fill(lines)) {
      return false;
    }
  }
}

// Moves past exactly one line end: CR LF, CR or LF.
void skip_one_line_end(LineReader& lines) {
  const bool cr = lines.window[lines.start] == '\r';
  ++lines.start;
  if (cr && (lines.start < lines.end || fill(lines)) && lines.window[lines.start] == '\n') {
    ++lines.start;
  }
}

// A line being joined in held.
struct Joining {
  std::size_t size = 0;
  bool holding = true;       // false once the line is known not to matter, or is full
  bool head_read = false;    // its head is known
  bool soft_breaks = false;  // its value is quoted-printable
  bool passing = false;      // it does not matter and only folds continue it
  bool full = false;         // it fills its room, and any byte more is cut off
  bool last_held = false;    // the last byte appended is held
};

void note_head(Joining& joining, const PropertyHead& head) {
  joining.head_read = true;
  joining.soft_breaks = is_quoted_printable(head);
  if (head.kind == PropertyKind::kOther) {
    joining.holding = false;
    joining.passing = !is_quoted_printable(head);
    joining.last_held = false;
    joining.size = head.value_start;
  }
}

// The first byte from bit from on of a stretch whose line ends are ends
// (bytes past the window's end being neither): of a line end when
// in_line, else of a line; 0 when the stretch holds none.
LineEndBits first_of(LineEndBits ends, LineEndBits in_view, LineEndBits from, bool in_line) {
  const LineEndBits wanted = in_line ? ends : ~ends & in_view;
  return wanted & from & (~(wanted & from) + 1);
}

// Passes the physical lines that continue, by a fold, the one that ends at
// the window's start, a stretch at a time, as a PHOTO of thousands of them
// asks; leaves the start at the line after them.
void pass_folds(LineReader& lines) {
  bool in_line = false;  // the start lies in a line, not among line ends
  for (;;) {
    const char* const window = lines.window;
    const char* const view_end = window + lines.end;
    const char* at = window + lines.start;
    for (const char* stretch = stretch_of(window, at); stretch < view_end; stretch += kStretch) {
      const std::ptrdiff_t in_stretch = view_end - stretch;
      const LineEndBits in_view = in_stretch >= static_cast<std::ptrdiff_t>(kStretch)
                                      ? ~LineEndBits{0}
                                      : (LineEndBits{1} << in_stretch) - 1;
      const LineEndBits ends = line_ends(stretch) & in_view;
      LineEndBits from = at > stretch ? ~LineEndBits{0} << (at - stretch) : ~LineEndBits{0};
      for (LineEndBits found = first_of(ends, in_view, from, in_line); found != 0;
           found = first_of(ends, in_view, from, in_line)) {
        const std::size_t place = first_bit(found);
        if (!in_line && !is_fold(stretch[place])) {
          lines.start = static_cast<std::size_t>(stretch + place - window);
          return;
        }
        in_line = !in_line;
        from = ~LineEndBits{0} << place;
        if (in_line) {
          // Past the fold, which is no line end.
          from <<= 1;
        }
      }
      at = stretch + kStretch;
    }
    lines.start = lines.end;
    if (!fill(lines)) {
      return;
    }
  }
}

bool is_trail_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U; }

// The size of a line cut off after size bytes without the UTF-8 character
// the cut falls inside, if any: a lead byte whose trail bytes did not all
// come before the cut. Else the line's text, a name above all, would no
// longer be UTF-8 as a whole and be read as Windows-1250.
std::size_t without_cut_character(const char* line, std::size_t size) {
  std::size_t lead = size;
  while (lead > 0 && size - lead < kMaxUtf8Size - 1 && is_trail_byte(line[lead - 1])) {
    --lead;
  }
  if (lead == 0) {
    return size;
  }
  --lead;
  const auto byte = static_cast<unsigned char>(line[lead]);
  const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
  return size - lead < length ? lead : size;
}

void append(LineReader& lines, Joining& joining, const char* bytes, std::size_t size) {
  joining.last_held = false;
  std::size_t kept = 0;
  if (joining.holding) {
    const std::size_t room = kLineRoom - joining.size;
    kept = size < room ? size : room;
    std::memcpy(lines.held + joining.size, bytes, kept);
    joining.size += kept;
    joining.last_held = kept == size;
    // The head ends at a colon, so it can only have become whole now when a
    // colon came; the first physical line, appended whole, may have shown it.
    if (!joining.head_read) {
      PropertyHead head{};
      if (std::memchr(bytes, ':', kept) != nullptr && read_rare_head(lines.held, joining.size, head)) {
        note_head(joining, head);
      }
    }
    if (joining.holding && joining.size == kLineRoom) {
      joining.holding = false;
      joining.full = true;
    }
  }
  if (joining.full && kept < size) {
    // The line is cut off here, once.
    joining.size = without_cut_character(lines.held, joining.size);
    joining.full = false;
  }
}

// Whether the physical line just appended, whose last byte is last, ends in
// a soft line break of a quoted-printable value; its "=" goes then.
bool ends_in_soft_break(Joining& joining, char last) {
  if (last != '=' || !joining.soft_breaks) {
    return false;
  }
  if (joining.last_held) {
    --joining.size;
  }
  return true;
}

// Joins the line at the window's start with the lines that continue it.
void join_physical_lines(LineReader& lines, LogicalLine& line, Joining& joining) {
  line.data = lines.held;
  for (;;) {
    // One physical line, in as many parts as the window needs.
    char last = '\0';
    for (;;) {
      const char* const begin = lines.window + lines.start;
      const char* const stop = lines.window + lines.end;
      const char* const end = next_line_end(begin, stop);
      if (end > begin) {
        last = end[-1];
        append(lines, joining, begin, static_cast<std::size_t>(end - begin));
      }
      lines.start = static_cast<std::size_t>(end - lines.window);
      if (end < stop) {
        break;
      }
      if (!fill(lines)) {
        // A soft line break as the input's last bytes is one still.
        ends_in_soft_break(joining, last);
        line.size = joining.size;
        return;
      }
    }
    if (joining.passing) {
      pass_folds(lines);
      break;
    }
    if (ends_in_soft_break(joining, last)) {
      // The next line follows, even an empty one.
      skip_one_line_end(lines);
      if (lines.start == lines.end && !fill(lines)) {
        break;
      }
      continue;
    }
    if (!skip_line_ends(lines) || !is_fold(lines.window[lines.start])) {
      break;
    }
    ++lines.start;
  }
  line.size = joining.size;
}

}  // namespace

void open_lines(LineReader& lines, TextReader& input) {
  lines.input = &input;
  lines.started = false;
  lines.utf16 = false;
  lines.big_endian = false;
  lines.window = input.buffer;
  lines.start = input.start;
  lines.end = input.end;
}

bool join_line(LineReader& lines, LogicalLine& line) {
  if (!lines.started) {
    read_mark(lines);
  }
  if (!skip_line_ends(lines)) {
    return false;
  }
  Joining joining;
  join_physical_lines(lines, line, joining);
  return true;
}

}  // namespace dialsheet
