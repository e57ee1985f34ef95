// The contact importer on a vCard held in memory: the line scan, the name
// conversion and the phone list, written to a string.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "import_run.h"

using namespace dialsheet;

namespace {

enum class Scan { kImporter, kEveryPiece };

// The list written for the input, by the importer or, as a reference, with
// every line piece through scan_piece and nothing skipped. Reads straight
// from libFuzzer's buffer, which is exactly the input's size.
const std::string& imported(const std::uint8_t* data, std::size_t size, Scan scan, std::string& written) {
  static TextReader vcard;
  static TextWriter list;
  static ImportRun run;
  written.clear();
  run = ImportRun{};
  open_reader(vcard, reinterpret_cast<const char*>(data), size);
  open_writer(list, written);
  run.vcard = &vcard;
  run.list = &list;
  if (scan == Scan::kImporter) {
    import_contacts(run);
  } else {
    Piece piece{};
    while (read_piece(vcard, piece)) {
      scan_piece(run, piece);
    }
  }
  fuzz::require(close_writer(list), "writing to memory never fails");
  fuzz::require(close_reader(vcard), "reading from memory never fails");
  return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::string written;
  static std::string reference;
  imported(data, size, Scan::kImporter, written);

  // Each entry comes from its own line piece holding "TEL;", and is one
  // line of the list: the name, "=", the number.
  int entries = 0;
  std::size_t line_start = 0;
  for (std::size_t at = written.find('\n'); at != std::string::npos; at = written.find('\n', line_start)) {
    fuzz::require(written.find('=', line_start) < at, "every line of the list holds a '='");
    line_start = at + 1;
    ++entries;
  }
  fuzz::require(line_start == written.size(), "the list ends with a line end");
  fuzz::require(written.find('\0') == std::string::npos, "the list holds no NUL");
  fuzz::require(entries <= fuzz::count_of(reinterpret_cast<const char*>(data), size, "TEL;"),
                "no more entries than telephone markers");
  fuzz::require(written == imported(data, size, Scan::kEveryPiece, reference),
                "skipping lines changes no entry");
  return 0;
}
