#include "page_template.h"

#include "text_chars.h"
#include "text_kit.h"

namespace dialsheet {

namespace {

constexpr char kMarker[] = "<DIALSHEET";
constexpr int kMarkerLength = sizeof kMarker - 1;
constexpr int kMinFontSize = 10;
constexpr int kMaxFontSize = 40;

// The two FONT digits are read as plain bytes without any check, each taken
// as a signed char: so "FONT=9>" means 9 * 10 + ('>' - '0') = 104, and a byte
// 0xE0 counts as -32. Templates in use rely on these odd values.
int font_digit(char byte) { return static_cast<signed char>(byte) - '0'; }

}  // namespace

void apply_marker_settings(const char* attributes, int& columns, int& font_size) {
  // All three tests run, so the last that matches wins; "COLS=12" counts as 1.
  if (find_text(attributes, "COLS=1") != -1) {
    columns = 1;
  }
  if (find_text(attributes, "COLS=2") != -1) {
    columns = 2;
  }
  if (find_text(attributes, "COLS=3") != -1) {
    columns = 3;
  }
  const int at = find_text(attributes, "FONT=");
  if (at == -1 || attributes[at + 5] == '>') {
    return;
  }
  const int value = font_digit(attributes[at + 5]) * 10 + font_digit(attributes[at + 6]);
  if (value >= kMinFontSize && value <= kMaxFontSize) {
    font_size = value;
  }
}

void write_template_head(PageRun& run) {
  if (run.page_template == nullptr) {
    return;
  }
  TextWriter& page = *run.page;
  std::size_t size = 0;
  while (read_chars(*run.page_template, run.line, kMaxPieceChars, size)) {
    const int at = find_text(run.line, kMarker);
    if (at == -1) {
      write_text(page, run.line);
      continue;
    }
    copy_range(run.work, run.line, 0, at);
    write_text(page, run.work);
    copy_range(run.work, run.line, at, kToEnd);
    const int close = find_text(run.work, ">");
    if (close == -1) {
      // Not closed on this piece: the piece goes to the page unchanged and a
      // later line may still hold a complete marker.
      write_text(page, run.work);
      continue;
    }
    copy_range(run.attributes, run.work, kMarkerLength, close - kMarkerLength + 1);
    copy_range(run.line, run.work, close + 1, kToEnd);
    apply_marker_settings(run.attributes, run.columns, run.font_size);
    run.marker_found = true;
    return;
  }
}

void write_template_tail(PageRun& run) {
  if (run.page_template == nullptr) {
    return;
  }
  // Without a marker the whole template went before the table.
  if (!run.marker_found) {
    return;
  }
  write_text(*run.page, run.line);
  std::size_t size = 0;
  while (read_chars(*run.page_template, run.line, kMaxPieceChars, size)) {
    write_text(*run.page, run.line);
  }
}

}  // namespace dialsheet
