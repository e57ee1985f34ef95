#include "page_run.h"

#include <algorithm>
#include <cstring>

#include "html_text.h"
#include "page_template.h"
#include "text_chars.h"
#include "text_kit.h"

namespace dialsheet {

namespace {

// The page is Windows-1250, where 0xA0 is the non-breaking space that pads
// every cell, the spacer's three included.
constexpr char kFiller[] = " = ";

// Spaces and tabs only, or nothing: a line that is no entry.
bool is_blank(const char* text, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    if (text[i] != ' ' && text[i] != '\t') {
      return false;
    }
  }
  return true;
}

struct RestOfLine {
  bool text = false;       // more than its line end
  bool not_blank = false;  // a byte other than a space or a tab
};

// Skips what is left of a line that did not fit its piece.
RestOfLine skip_rest_of_line(TextReader& list) {
  RestOfLine rest;
  Piece piece{};
  while (read_piece(list, piece)) {
    const bool last = ends_line(piece);
    const std::size_t text_size = last ? piece.size - 1 : piece.size;
    rest.text = rest.text || text_size > 0;
    rest.not_blank = rest.not_blank || !is_blank(piece.data, text_size);
    if (last) {
      break;
    }
  }
  return rest;
}

// Counts a line with text and adds it to the table while there is room.
void take_entry(PageRun& run, bool cut) {
  ListCounts& counts = run.counts;
  if (find_text(run.entry, "=") == -1) {
    if (counts.without_equals < kNamedLines) {
      counts.without_equals_at[counts.without_equals] = counts.lines;
    }
    ++counts.without_equals;
  }
  // Once one line is left out, so are all after it: the page ends where
  // the table did.
  if (counts.left_out > 0 || !add_entry(run.entries, run.entry, std::strlen(run.entry))) {
    ++counts.left_out;
    return;
  }
  ++counts.entries;
  if (cut) {
    ++counts.cut_lines;
  }
}

// A cell's text between two nbsp.
void write_cell(TextWriter& page, const char* text) {
  write_literal(page, "<td>\xA0");
  write_html_text(page, text);
  write_literal(page, "\xA0</td>");
}

void write_spacer(TextWriter& page) { write_literal(page, "<td>\xA0\xA0\xA0</td>"); }

void write_table_head(PageRun& run) {
  TextWriter& page = *run.page;
  write_literal(page, "<table border='0' style='font-family: Verdana,Tahoma,sans-serif;font-size: ");
  write_number(page, run.font_size);
  write_literal(page, "px;'>\n");
}

}  // namespace

void read_entries(PageRun& run) {
  std::size_t size = 0;
  while (read_chars(*run.list, run.entry, kMaxEntryChars, size)) {
    ++run.counts.lines;
    // A line longer than an entry keeps its first characters; the rest of
    // it is not an entry of its own.
    const bool whole_line = size > 0 && run.entry[size - 1] == '\n';
    bool blank = is_blank(run.entry, whole_line ? size - 1 : size);
    bool cut = false;
    if (!whole_line) {
      const RestOfLine rest = skip_rest_of_line(*run.list);
      cut = rest.text;
      blank = blank && !rest.not_blank;
    }
    if (!blank) {
      take_entry(run, cut);
    }
  }
}

void write_pair(PageRun& run, const char* entry) {
  // The number is the rest of the entry after its first "=" (all of it
  // without one), less the spaces it starts with.
  const int split = find_text(entry, "=");
  copy_range(run.name, entry, 0, split);
  const char* number = entry + split + 1;
  while (*number == ' ') {
    ++number;
  }
  write_cell(*run.page, run.name);
  write_cell(*run.page, number);
}

void write_rows(PageRun& run, int first, int count) {
  // Row r holds entries r, rows + r and 2 * rows + r: each column pair is
  // filled top to bottom, and the last row is completed with fillers.
  const int rows = (count + run.columns - 1) / run.columns;
  TextWriter& page = *run.page;
  for (int row = 0; row < rows; ++row) {
    write_literal(page, "<tr>");
    for (int pair = 0; pair < run.columns; ++pair) {
      if (pair > 0) {
        write_spacer(page);
      }
      const int at = pair * rows + row;
      write_pair(run, at < count ? entry_text(run.entries, run.order[first + at]) : kFiller);
    }
    write_literal(page, "</tr>\n");
  }
}

void build_page(PageRun& run) {
  TextWriter& page = *run.page;
  run.entries.count = 0;
  run.entries.used = 0;
  run.counts = ListCounts{};
  run.marker_found = false;
  if (run.page_template != nullptr) {
    choose_encoding(*run.page_template);
  }
  choose_encoding(*run.list);
  write_literal(page, "<html><head><title>DialSheet</title>\n");
  write_literal(page, "<meta http-equiv='content-type' content='text/html; charset=windows-1250'>\n");
  write_literal(page, "</head>\n<body><center>");
  write_template_head(run);
  read_entries(run);
  sort_entries(run.entries, run.order, run.sort_work);
  // One table a sheet; an empty list still has its empty table.
  const int count = run.entries.count;
  for (int first = 0; first == 0 || first < count; first += kSheetEntries) {
    if (first > 0) {
      write_literal(page, "\n<div style='page-break-before: always'></div>");
    }
    write_table_head(run);
    write_rows(run, first, std::min(kSheetEntries, count - first));
    write_literal(page, "</table>");
  }
  write_template_tail(run);
  // The center element opened in the head stays open, and no line end
  // follows: pages in use end exactly like this.
  write_literal(page, "</body></html>");
}

}  // namespace dialsheet
