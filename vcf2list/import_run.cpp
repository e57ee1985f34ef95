#include "import_run.h"

#include <cstring>

#include "convert_name.h"
#include "markers.h"

namespace dialsheet {

namespace {

constexpr int kNameValue = 3;  // "FN:"
// The value starts after the first colon behind the first three bytes, so a
// group prefix such as "item1." before the marker does no harm.
constexpr int kPhoneSkip = 3;

void take_name(ImportRun& run, const char* text, const Markers& found) {
  const int start = found.name + kNameValue;
  int size = found.size - start;
  if (size > 0 && text[start + size - 1] == '\n') {
    --size;
  }
  std::memcpy(run.raw_name, text + start, static_cast<std::size_t>(size));
  run.raw_name[size] = '\0';
  convert_name(run.name, run.raw_name);
}

void write_entry(ImportRun& run, const char* text, const Markers& found) {
  const auto* colon = static_cast<const char*>(
      found.size > kPhoneSkip
          ? std::memchr(text + kPhoneSkip, ':', static_cast<std::size_t>(found.size - kPhoneSkip))
          : nullptr);
  if (colon == nullptr) {
    return;
  }
  const char* number = colon + 1;
  const auto size = static_cast<std::size_t>(text + found.size - number);
  TextWriter& list = *run.list;
  write_text(list, run.name);
  write_bytes(list, "=", 1);
  write_bytes(list, number, size);
  // A number cut off by the end of its piece or of the file still gets a
  // line end, so the next entry starts a line of its own.
  if (size == 0 || number[size - 1] != '\n') {
    write_bytes(list, "\n", 1);
  }
}

void act_on(ImportRun& run, const char* text, const Markers& found) {
  // A new card forgets the last card's name, so a card without a readable
  // formatted name never lists its numbers under someone else's.
  if (found.card) {
    run.name[0] = '\0';
  }
  if (found.name != -1) {
    take_name(run, text, found);
  }
  if (found.phone) {
    write_entry(run, text, found);
  }
}

}  // namespace

void scan_piece(ImportRun& run, const Piece& piece) {
  act_on(run, piece.data, find_markers(piece.data, static_cast<int>(piece.size)));
}

void import_contacts(ImportRun& run) {
  run.name[0] = '\0';
  MarkedLines& lines = run.marked;
  for (;;) {
    next_marked_lines(*run.vcard, lines);
    for (int i = 0; i < lines.count; ++i) {
      act_on(run, lines.pieces[i].data, lines.found[i]);
    }
    if (lines.end) {
      return;
    }
    if (lines.pieces_next) {
      Piece piece{};
      while (read_piece(*run.vcard, piece)) {
        scan_piece(run, piece);
        if (ends_line(piece)) {
          break;
        }
      }
    }
  }
}

}  // namespace dialsheet
