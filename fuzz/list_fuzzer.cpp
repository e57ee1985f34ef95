// The page builder on a phone list held in memory, without a template: the
// list read, the folded sort, the rows and the escaped cells.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "memory_run.h"
#include "page_run.h"

using namespace dialsheet;

namespace {

// "<html>", "<head>", "<title>", "</title>", "<meta", "</head>", "<body>",
// "<center>", "<table", "</table>", "</body>" and "</html>".
constexpr int kFrameTags = 12;

// "<tr>" and "</tr>", two tags for each of the two cells of a pair, and
// two for each spacer cell between pairs.
int tags_per_row(int columns) { return 2 + 4 * columns + 2 * (columns - 1); }

// The entries the page must show: one for every line of the list (a last
// line without a line end too, a line longer than a slot once), at most
// kMaxEntries.
int entries_in(const char* list, std::size_t size) {
  const auto lines = std::count(list, list + size, '\n') + (size > 0 && list[size - 1] != '\n' ? 1 : 0);
  return static_cast<int>(std::min<std::ptrdiff_t>(lines, kMaxEntries));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto* bytes = reinterpret_cast<const char*>(data);
  const BuiltPage built = build_in_memory(std::string_view(bytes, size));
  const std::string& written = built.page;

  fuzz::require(built.read_ok, "reading from memory never fails");
  fuzz::require(built.write_ok, "writing to memory never fails");
  fuzz::require_page_frame(written);
  fuzz::require(fuzz::ends_with(written, "</table></body></html>"),
                "without a template the table ends the page");

  const int entries = entries_in(bytes, size);
  const int rows = (entries + built.columns - 1) / built.columns;
  // The count runs down once for every pair written, fillers included.
  fuzz::require(built.count == entries - rows * built.columns,
                "one pair for every entry, rows filled with fillers");
  // Contact text is escaped, so every "<" opens one of the page's own tags.
  fuzz::require(
      std::count(written.begin(), written.end(), '<') == kFrameTags + rows * tags_per_row(built.columns),
      "no tag but the page's own");
  return 0;
}
