#!/usr/bin/env bash
# The example page printed by docs/print-pdf fits one A4 page.
# Usage: print_page.sh VCF2LIST LIST2HTML
set -euo pipefail
# shellcheck source=tests/browser/lib.sh
. "$(dirname "$0")/lib.sh"
need_chromium
make_work_folder
build_example "$1" "$2"
CHROMIUM=$browser "$root/docs/print-pdf" "$work/DialSheet.html" "$work/page.pdf" >/dev/null

# Chromium writes the page tree uncompressed, so it can be read from the
# file's bytes; the root of the tree holds the largest count.
pages=$(grep -a -o '/Count [0-9]*' "$work/page.pdf" | awk '$2 > n { n = $2 } END { print n }')
[ "$pages" = 1 ] || fail "the PDF has ${pages:-no} pages, want 1"
boxes=$(grep -a -o '/MediaBox *\[[^]]*\]' "$work/page.pdf" | tr -d '[]' | awk '{ print $4, $5 }')
[ -n "$boxes" ] || fail "the PDF has no page size"
# A4 is 595 x 842 points.
echo "$boxes" | awk '{ if (($1 - 595) ^ 2 > 1 || ($2 - 842) ^ 2 > 1) { print "page size " $1 " x " $2 ", want A4"; exit 1 } }' >&2 ||
  fail "the page is not A4"
echo "ok: example prints on one A4 page"
