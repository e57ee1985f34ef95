#!/usr/bin/env bash
# A hand-made list with accented names and names that look like markup,
# through list2html with a template of COLS column pairs, shown in Chromium.
# Usage: tricky_list.sh COLS LIST2HTML
set -euo pipefail
# shellcheck source=tests/browser/lib.sh
. "$(dirname "$0")/lib.sh"
cols=$1
need_chromium
make_work_folder
cp "$browser_dir/fixtures/DialSheet.txt" "$work/"
printf '<h1>Seznam</h1>\r\n<DIALSHEET COLS=%s FONT=14>\r\n<p>Konec</p>\r\n' "$cols" >"$work/DialSheet0.html"
run_program "$2"
dump_dom >"$work/dom.html"
# One name and one number cell per pair, and a spacer between pairs.
check_grid $((3 * cols - 1)) "tricky-$cols.txt" "$work/dom.html"
check_nothing_ran "$work/dom.html"
echo "ok: tricky list in $cols column pairs"
