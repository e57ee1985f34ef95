#!/usr/bin/env bash
# The example page printed by docs/print-pdf fits one A4 page.
# Usage: print_page.sh VCF2LIST LIST2HTML
set -euo pipefail
# shellcheck source=tests/browser/lib.sh
. "$(dirname "$0")/lib.sh"
need_chromium
make_work_folder
build_example "$1" "$2"
print_to_pdf "$work/page.pdf"
check_one_a4_page "$work/page.pdf"
echo "ok: example prints on one A4 page"
