#!/usr/bin/env bash
# A full sheet of long names, 151 entries in the example template, prints
# every number on paper: names of firms and offices of 40 to 70 characters
# in every column, a few of the longest a list keeps, wrap inside their
# cells; numbers never wrap, and no column is cut off at the sheet's edge.
# Usage: long_names.sh LIST2HTML
set -euo pipefail
# shellcheck source=tests/browser/lib.sh
. "$(dirname "$0")/lib.sh"
need_chromium
make_work_folder

long=("Zubní pohotovost Fakultní nemocnice Královské Vinohrady"
  "Obecní úřad Horní Bříza, podatelna a matrika"
  "Autoservis Dvořák a syn, pneuservis a STK Plzeň"
  "Pekařství U Zlatého klasu, rozvoz pečiva"
  "Základní umělecká škola Jaroslava Kocijana")
# The longest names that keep their whole number within a line's 151
# characters: 132 characters, "=", 16 of the number and the line end.
longest=$(printf 'Nemocnice s poliklinikou Brno %.0s' {1..5})
longest=${longest:0:132}
for ((i = 0; i < 151; i++)); do
  if ((i % 30 == 7)); then
    name=$longest
  else
    name="${long[i % ${#long[@]}]} $i"
  fi
  printf '%s=+420 %03d %03d %03d\n' "$name" $((600 + i)) $((i * 37 % 1000)) $((i * 911 % 1000))
done | iconv -f UTF-8 -t WINDOWS-1250 >"$work/DialSheet.txt"
cp "$root/examples/DialSheet0.html" "$work/"
run_program "$1"
print_to_pdf "$work/page.pdf"
pdftotext -layout "$work/page.pdf" "$work/page.txt"
missing=0
for ((i = 0; i < 151; i++)); do
  number=$(printf '+420 %03d %03d %03d' $((600 + i)) $((i * 37 % 1000)) $((i * 911 % 1000)))
  count=$(grep -c -F -- "$number" "$work/page.txt" || true)
  if [ "$count" != 1 ]; then
    echo "number $number is on paper $count times" >&2
    missing=$((missing + 1))
  fi
done
[ "$missing" = 0 ] || fail "$missing of 151 numbers are not on paper once"
sheets=$(pdfinfo "$work/page.pdf" | awk '/^Pages:/ { print $2 }')
echo "ok: 151 long names in the example template print every number, on $sheets sheets"
