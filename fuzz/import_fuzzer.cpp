// The contact importer on a vCard held in memory: the reader, the name
// conversion and the phone list, written to a string. The same input read
// a byte at a time, so that every read ends at another point, must give
// the same list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "limits.h"
#include "memory_run.h"

using namespace dialsheet;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Straight from libFuzzer's buffer, which is exactly the input's size.
  const std::string_view vcard(reinterpret_cast<const char*>(data), size);
  const Imported imported = import_in_memory(vcard);
  fuzz::require(imported.write_ok, "writing to memory never fails");
  fuzz::require(imported.read_ok, "reading from memory never fails");
  fuzz::require(imported.empty_names <= imported.entries, "empty names are counted among the entries");
  const std::string& written = imported.list;

  // Every entry is one line of the list: the name, "=", the number, each
  // within its limit.
  constexpr std::size_t kLongestEntry = 2 * (kNameSize - 1) + 1;
  int entries = 0;
  std::size_t line_start = 0;
  for (std::size_t at = written.find('\n'); at != std::string::npos; at = written.find('\n', line_start)) {
    fuzz::require(written.find('=', line_start) < at, "every line of the list holds a '='");
    fuzz::require(at - line_start <= kLongestEntry, "no entry is longer than a name and a number");
    line_start = at + 1;
    ++entries;
  }
  fuzz::require(line_start == written.size(), "the list ends with a line end");
  fuzz::require(written.find('\0') == std::string::npos, "the list holds no NUL");
  // Every telephone's name holds an L, in UTF-16 too.
  const char* const bytes = reinterpret_cast<const char*>(data);
  fuzz::require(entries <= fuzz::count_of(bytes, size, "L") + fuzz::count_of(bytes, size, "l"),
                "no more entries than telephone properties");
  fuzz::require(entries == imported.entries, "every entry written is counted");
  fuzz::require(written == import_in_memory(vcard, 1).list, "reads that end anywhere change no entry");
  return 0;
}
