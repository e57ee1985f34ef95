# Shared by the browser tests; source it from bash. Each test runs the
# programs in a fresh folder, opens the page in headless Chromium and checks
# what a reader sees.

browser_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$browser_dir/../.." && pwd)
# shellcheck source=docs/headless-chromium.sh
. "$root/docs/headless-chromium.sh"

# CTest counts this status as a skipped test.
skip_status=77

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Sets browser to the Chromium to use, or skips the test.
need_chromium() {
  browser=$(find_chromium) || {
    echo "skipped: no chromium"
    exit "$skip_status"
  }
}

# Sets work to a fresh folder that is removed when the test ends.
make_work_folder() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

# run_program PROGRAM: runs it in the work folder; it must end with status 0.
run_program() {
  local status=0
  (cd "$work" && "$1") || status=$?
  [ "$status" = 0 ] || fail "$(basename "$1") ended with status $status"
}

# build_example VCF2LIST LIST2HTML: the example's vCard and template through
# both programs, leaving the page in the work folder.
build_example() {
  cp "$root/examples/Import.vcf" "$root/examples/DialSheet0.html" "$work/"
  run_program "$1"
  run_program "$2"
}

# The page after loading, as Chromium holds it (its scripts, if any, run).
dump_dom() {
  run_chromium "$browser" --dump-dom "$work/DialSheet.html" || fail "chromium could not show the page"
}

# table_grid CELLS < DOM: prints the table as a reader sees it, one row a
# line, the cells' texts joined by " | ", with non-breaking spaces read as
# spaces and runs of spaces shown as one. Markup inside a cell shows as
# "<markup: ...>". Fails when a row has other than CELLS cells.
table_grid() {
  tr '\r\n' '  ' | sed -e 's#^.*<table[^>]*>##' -e 's#</table>.*$##' -e 's#</tr>#&\n#g' |
    awk -F '</td>' -v cells="$1" '
      !/<tr>/ { next }
      {
        sub(/^.*<tr>/, "")
        if (NF - 1 != cells) {
          printf "row %d has %d cells, want %d\n", NR, NF - 1, cells > "/dev/stderr"
          bad = 1
        }
        row = ""
        for (i = 1; i < NF; i++) {
          text = $i
          sub(/^ *<td>/, "", text)
          if (index(text, "<") > 0) {
            text = "<markup: " text ">"
          } else {
            gsub(/&nbsp;/, " ", text)
            gsub(/  +/, " ", text)
            sub(/^ /, "", text)
            sub(/ $/, "", text)
            gsub(/&lt;/, "<", text)
            gsub(/&gt;/, ">", text)
            gsub(/&amp;/, "\\&", text)
          }
          row = row (i > 1 ? " | " : "") text
        }
        print row
      }
      END { exit bad }'
}

# check_grid CELLS EXPECTED DOM_FILE: the page's table must read as the
# expected file says.
check_grid() {
  local grid=$work/grid.txt
  table_grid "$1" <"$3" >"$grid" || fail "the rows do not have $1 cells each"
  diff -u "$browser_dir/expected/$2" "$grid" >&2 || fail "the table differs from expected/$2"
}

# check_nothing_ran DOM_FILE: the page keeps its title and holds no script
# or image element, so no contact's text became markup.
check_nothing_ran() {
  local title
  title=$(grep -o '<title>[^<]*</title>' "$1")
  [ "$title" = "<title>DialSheet</title>" ] || fail "the title became $title"
  if grep -q -i -e '<script' -e '<img' "$1"; then
    fail "a contact's text became an element: $(grep -o -i -e '<script[^>]*>' -e '<img[^>]*>' "$1")"
  fi
}

# print_to_pdf PDF: prints the page in the work folder as docs/print-pdf
# does, on the paper its @page rule asks for.
print_to_pdf() {
  CHROMIUM=$browser "$root/docs/print-pdf" "$work/DialSheet.html" "$1" >/dev/null
}

# check_one_a4_page PDF: the PDF holds exactly one page, of A4 paper.
check_one_a4_page() {
  local pages
  # Chromium writes the page tree uncompressed, so it can be read from the
  # file's bytes; the root of the tree holds the largest count.
  pages=$(grep -a -o '/Count [0-9]*' "$1" | awk '$2 > n { n = $2 } END { print n }')
  [ "$pages" = 1 ] || fail "the PDF has ${pages:-no} pages, want 1"
  check_a4_pages "$1"
}

# check_a4_pages PDF: every page of the PDF is A4 paper.
check_a4_pages() {
  local boxes
  boxes=$(grep -a -o '/MediaBox *\[[^]]*\]' "$1" | tr -d '[]' | awk '{ print $4, $5 }')
  [ -n "$boxes" ] || fail "the PDF has no page size"
  # A4 is 595 x 842 points.
  echo "$boxes" | awk '{ if (($1 - 595) ^ 2 > 1 || ($2 - 842) ^ 2 > 1) { print "page size " $1 " x " $2 ", want A4"; exit 1 } }' >&2 ||
    fail "the page is not A4"
}
