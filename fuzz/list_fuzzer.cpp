// The page builder on a phone list held in memory, without a template: the
// list read, the folded sort, the rows and the escaped cells.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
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
  static TextReader list;
  static TextWriter page;
  static PageRun run;
  static std::string written;

  const auto* bytes = reinterpret_cast<const char*>(data);
  written.clear();
  run = PageRun{};
  open_reader(list, bytes, size);
  open_writer(page, written);
  run.list = &list;
  run.page = &page;

  build_page(run);

  fuzz::require(close_reader(list), "reading from memory never fails");
  fuzz::require(close_writer(page), "writing to memory never fails");
  fuzz::require_page_frame(written);
  fuzz::require(fuzz::ends_with(written, "</table></body></html>"),
                "without a template the table ends the page");

  const int entries = entries_in(bytes, size);
  const int rows = (entries + run.columns - 1) / run.columns;
  // The count runs down once for every pair written, fillers included.
  fuzz::require(run.count == entries - rows * run.columns,
                "one pair for every entry, rows filled with fillers");
  // Contact text is escaped, so every "<" opens one of the page's own tags.
  fuzz::require(
      std::count(written.begin(), written.end(), '<') == kFrameTags + rows * tags_per_row(run.columns),
      "no tag but the page's own");
  return 0;
}
