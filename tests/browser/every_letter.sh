#!/usr/bin/env bash
# Every character of Windows-1250, and a few that it lacks, from a UTF-8
# vCard through both programs, shown in Chromium: each name as the vCard
# writes it. The rows are compared in sorted order: what counts here is the
# letters, not the sort.
# Usage: every_letter.sh VCF2LIST LIST2HTML
set -euo pipefail
# shellcheck source=tests/browser/lib.sh
. "$(dirname "$0")/lib.sh"
need_chromium
make_work_folder
cp "$root/tests/cases/letters/every_character_through_both/Import.vcf" "$work/"
printf '<DIALSHEET COLS=1>\r\n' >"$work/DialSheet0.html"
run_program "$1"
run_program "$2"
dump_dom >"$work/dom.html"
table_grid 2 <"$work/dom.html" | LC_ALL=C sort >"$work/grid.txt" || fail "the rows do not have 2 cells each"
LC_ALL=C sort "$browser_dir/expected/every-letter.txt" | diff -u - "$work/grid.txt" >&2 ||
  fail "the letters differ from expected/every-letter.txt"
check_nothing_ran "$work/dom.html"
echo "ok: every letter"
