// The contact importer on a vCard held in memory: the line scan, the name
// conversion and the phone list, written to a string; and the same list from
// every line piece, nothing skipped.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "memory_run.h"

using namespace dialsheet;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Straight from libFuzzer's buffer, which is exactly the input's size.
  const std::string_view vcard(reinterpret_cast<const char*>(data), size);
  const Imported imported = import_in_memory(vcard);
  fuzz::require(imported.write_ok, "writing to memory never fails");
  fuzz::require(imported.read_ok, "reading from memory never fails");
  const std::string& written = imported.list;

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
  fuzz::require(entries <= fuzz::count_of(vcard.data(), vcard.size(), "TEL;"),
                "no more entries than telephone markers");
  fuzz::require(written == import_in_memory(vcard, Scan::kEveryPiece).list,
                "skipping lines changes no entry");
  return 0;
}
