#!/usr/bin/env bash
# The example's vCard through both programs, shown in Chromium: three column
# pairs of correctly decoded Windows-1250 names.
# Usage: example_page.sh VCF2LIST LIST2HTML
set -euo pipefail
# shellcheck source=tests/browser/lib.sh
. "$(dirname "$0")/lib.sh"
need_chromium
make_work_folder
build_example "$1" "$2"
dump_dom >"$work/dom.html"
check_grid 8 example.txt "$work/dom.html"
check_nothing_ran "$work/dom.html"
echo "ok: example page"
