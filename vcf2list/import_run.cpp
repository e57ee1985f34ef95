#include "import_run.h"

#include <cstring>

#include "convert_name.h"
#include "text_kit.h"

namespace dialsheet {

namespace {

constexpr char kCardStart[] = "BEGIN:VCARD";
constexpr char kNameMarker[] = "FN:";
constexpr char kPhoneMarker[] = "TEL;";
// The value starts after the first colon behind the first three bytes, so a
// group prefix such as "item1." before the marker does no harm.
constexpr int kPhoneSkip = 3;

void take_name(ImportRun& run, int marker_at) {
  const int start = marker_at + static_cast<int>(sizeof kNameMarker - 1);
  int size = static_cast<int>(std::strlen(run.line)) - start;
  if (size > 0 && run.line[start + size - 1] == '\n') {
    --size;
  }
  copy_range(run.raw_name, run.line, start, size);
  convert_name(run.name, run.raw_name);
}

void write_entry(ImportRun& run) {
  copy_range(run.line, run.line, kPhoneSkip, kToEnd);
  const int colon = find_text(run.line, ":");
  if (colon == -1) {
    return;
  }
  copy_range(run.line, run.line, colon + 1, kToEnd);
  TextWriter& list = *run.list;
  write_text(list, run.name);
  write_bytes(list, "=", 1);
  write_text(list, run.line);
  // A number cut off by the end of its piece or of the file still gets a
  // line end, so the next entry starts a line of its own.
  const std::size_t size = std::strlen(run.line);
  if (size == 0 || run.line[size - 1] != '\n') {
    write_bytes(list, "\n", 1);
  }
}

}  // namespace

void scan_piece(ImportRun& run, const Piece& piece) {
  std::memcpy(run.line, piece.data, piece.size);
  run.line[piece.size] = '\0';
  // A new card forgets the last card's name, so a card without a readable
  // formatted name never lists its numbers under someone else's.
  if (find_text(run.line, kCardStart) != -1) {
    run.name[0] = '\0';
  }
  const int name_at = find_text(run.line, kNameMarker);
  if (name_at != -1) {
    take_name(run, name_at);
  }
  if (find_text(run.line, kPhoneMarker) != -1) {
    write_entry(run);
  }
}

void import_contacts(ImportRun& run) {
  run.name[0] = '\0';
  Piece piece{};
  while (read_piece(*run.vcard, piece)) {
    scan_piece(run, piece);
  }
}

}  // namespace dialsheet
