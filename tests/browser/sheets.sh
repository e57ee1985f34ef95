#!/usr/bin/env bash
# A list of 400 entries in the example template prints on three A4 sheets,
# 151, 151 and 98 entries, each number once, sheet by sheet in the order of
# the names.
# Usage: sheets.sh LIST2HTML
set -euo pipefail
# shellcheck source=tests/browser/lib.sh
. "$(dirname "$0")/lib.sh"
need_chromium
make_work_folder

given=(Jan Eva Petr Ida Aleš Ema Ota Jiří Žofie)
family=(Novák Kos Malá Fiala Šíma Beneš Kříž Horák Bém Vlk Hora Černá Dvořák)
# Names of up to 30 characters, in an order far from sorted; the number
# tells the entry.
for ((i = 0; i < 400; i++)); do
  k=$((i * 263 % 400))
  printf '%s %s %03d=+420 %03d %03d %03d\n' "${family[k % ${#family[@]}]}" "${given[k % ${#given[@]}]}" "$k" \
    $((600 + k % 300)) $((k * 37 % 1000)) "$k"
done | iconv -f UTF-8 -t WINDOWS-1250 >"$work/DialSheet.txt"
cp "$root/examples/DialSheet0.html" "$work/"
run_program "$1"
print_to_pdf "$work/page.pdf"
sheets=$(pdfinfo "$work/page.pdf" | awk '/^Pages:/ { print $2 }')
[ "$sheets" = 3 ] || fail "the PDF has $sheets sheets, want 3"
check_a4_pages "$work/page.pdf"

# The numbers in the order of their names, sorted as list2html sorts these
# (plain letters, the name before the longer names it begins), 151 a sheet.
iconv -f WINDOWS-1250 -t UTF-8 "$work/DialSheet.txt" |
  sed 's/=/\t/' | LC_ALL=C.UTF-8 python3 -c '
import sys, unicodedata
rows = [line.rstrip("\n").split("\t") for line in sys.stdin]
plain = lambda s: unicodedata.normalize("NFD", s).encode("ascii", "ignore").decode().lower()
for name, number in sorted(rows, key=lambda r: plain(r[0])):
    print(number)' >"$work/want.txt"
for sheet in 1 2 3; do
  pdftotext -f "$sheet" -l "$sheet" -layout "$work/page.pdf" "$work/sheet$sheet.txt"
  first=$(((sheet - 1) * 151 + 1))
  sed -n "$first,$((first + 150))p" "$work/want.txt" | while read -r number; do
    count=$(grep -c -F -- "$number" "$work/sheet$sheet.txt" || true)
    [ "$count" = 1 ] || fail "number $number is on sheet $sheet $count times, want once"
  done
  on_sheet=$(grep -o -E '\+420 [0-9]{3} [0-9]{3} [0-9]{3}' "$work/sheet$sheet.txt" | wc -l)
  want=$((sheet < 3 ? 151 : 98))
  [ "$on_sheet" = "$want" ] || fail "sheet $sheet holds $on_sheet numbers, want $want"
done
echo "ok: 400 entries print on three A4 sheets in order"
