#include "page_run.h"

#include <cstring>

#include "html_text.h"
#include "page_template.h"
#include "text_chars.h"
#include "text_kit.h"

namespace dialsheet {

namespace {

// The page is Windows-1250, where 0xA0 is the non-breaking space that pads
// every cell.
constexpr char kNbsp[] = "\xA0";
constexpr char kFiller[] = " = ";

// Skips what is left of a line that did not fit its piece; true when more
// than its line end was left.
bool skip_rest_of_line(TextReader& list) {
  bool text_left = false;
  Piece piece{};
  while (read_piece(list, piece)) {
    const bool last = ends_line(piece);
    text_left = text_left || piece.size > (last ? 1U : 0U);
    if (last) {
      break;
    }
  }
  return text_left;
}

// The lines from here to the end of the list, a last one without its line
// end included.
long count_lines(TextReader& list) {
  long lines = 0;
  bool within_line = false;
  Piece piece{};
  while (read_piece(list, piece)) {
    if (!within_line) {
      ++lines;
    }
    within_line = !ends_line(piece);
  }
  return lines;
}

void write_cell(TextWriter& page, const char* text) {
  write_literal(page, "<td>");
  write_literal(page, kNbsp);
  write_html_text(page, text);
  write_literal(page, kNbsp);
  write_literal(page, "</td>");
}

void write_spacer(TextWriter& page) { write_literal(page, "<td>\xA0\xA0\xA0</td>"); }

void write_slot(PageRun& run, int slot) {
  std::memcpy(run.entry, run.slots[slot], std::strlen(run.slots[slot]) + 1);
  write_pair(run);
}

}  // namespace

void read_entries(PageRun& run) {
  run.count = 0;
  run.left_out = 0;
  run.cut_lines = 0;
  std::size_t size = 0;
  while (run.count < kMaxEntries && read_chars(*run.list, run.slots[run.count], kMaxEntryChars, size)) {
    // A line longer than a slot keeps its first characters; the rest of it
    // is not an entry of its own.
    const bool whole_line = size > 0 && run.slots[run.count][size - 1] == '\n';
    ++run.count;
    if (!whole_line && skip_rest_of_line(*run.list)) {
      ++run.cut_lines;
    }
  }
  run.left_out = count_lines(*run.list);
}

void write_pair(PageRun& run) {
  run.name[0] = '\0';
  run.number[0] = '\0';
  const int split = find_text(run.entry, "=");
  copy_range(run.name, run.entry, 0, split);
  copy_range(run.number, run.entry, split + 1, static_cast<int>(std::strlen(run.entry)) - split - 1);
  while (run.number[0] == ' ') {
    drop_first(run.number);
  }
  write_cell(*run.page, run.name);
  write_cell(*run.page, run.number);
  --run.count;
}

void write_rows(PageRun& run) {
  // Row r holds slots r, rows + r and 2 * rows + r: each column pair is
  // filled top to bottom, and the last row is completed with fillers.
  const int rows = (run.count + run.columns - 1) / run.columns;
  TextWriter& page = *run.page;
  for (int row = 0; run.count > 0; ++row) {
    write_literal(page, "<tr>");
    for (int pair = 0; pair < run.columns; ++pair) {
      if (pair > 0) {
        write_spacer(page);
      }
      write_slot(run, pair * rows + row);
    }
    write_literal(page, "</tr>\n");
  }
}

void build_page(PageRun& run) {
  TextWriter& page = *run.page;
  if (run.page_template != nullptr) {
    choose_encoding(*run.page_template);
  }
  choose_encoding(*run.list);
  write_literal(page, "<html><head><title>DialSheet</title>\n");
  write_literal(page, "<meta http-equiv='content-type' content='text/html; charset=windows-1250'>\n");
  write_literal(page, "</head>\n<body><center>");
  write_template_head(run);
  read_entries(run);
  sort_entries(run.slots, run.count, run.sort_work);
  write_literal(page, "<table border='0' style='font-family: Verdana,Tahoma,sans-serif;font-size: ");
  write_number(page, run.font_size);
  write_literal(page, "px;'>\n");
  for (int i = 0; i < kFillerCount; ++i) {
    std::memcpy(run.slots[run.count + i], kFiller, sizeof kFiller);
  }
  write_rows(run);
  write_literal(page, "</table>");
  write_template_tail(run);
  // The center element opened in the head stays open, and no line end
  // follows: pages in use end exactly like this.
  write_literal(page, "</body></html>");
}

}  // namespace dialsheet
