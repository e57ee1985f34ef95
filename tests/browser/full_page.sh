#!/usr/bin/env bash
# A full page, 151 entries, in the example template prints on one A4 sheet,
# as docs/print-pdf prints it. With short entries the table is as tall as
# it gets (the browser shrinks only a page too wide for the paper); long
# ones, names of firms and numbers in international form, make it as wide.
# Usage: full_page.sh LIST2HTML short|long
set -euo pipefail
# shellcheck source=tests/browser/lib.sh
. "$(dirname "$0")/lib.sh"
need_chromium
make_work_folder

if [ "$2" = short ]; then
  given=(Jan Eva Petr Ida Aleš Ema Ota)
  family=(Novák Kos Malá Fiala Šíma Beneš Kříž Horák Bém Vlk Hora)
  firms=("Pošta" "Lékař" "Škola")
  number_form='%03d %03d %03d'
else
  given=(Jan Eva "Marie Magdaléna" Petr Žofie Jiří Kateřina Ladislav Šárka Bohumil Ľubica Zdeněk "Anna Marie")
  family=(Novák Svobodová Dvořák Černá Procházka Kučerová Veselý Horáková Němec Marková Pokorný Králová
    "Nováková-Dvořáková" Růžička Benešová Fiala Sedláčková)
  firms=("Autoservis Dvořák a syn" "MUDr. Kateřina Procházková" "Zubní pohotovost Brno"
    "Pekařství U Zlatého klasu" "Obecní úřad Horní Bříza")
  number_form='+420 %03d %03d %03d'
fi
# Every tenth entry is a firm's; saved as Windows-1250, as vcf2list writes
# the list.
for ((i = 0; i < 151; i++)); do
  if ((i % 10 == 9)); then
    name=${firms[i / 10 % ${#firms[@]}]}
  else
    name="${family[i % ${#family[@]}]} ${given[i % ${#given[@]}]}"
  fi
  printf "%s=$number_form\n" "$name" $((600 + i % 400)) $((i * 37 % 1000)) $((i * 911 % 1000))
done | iconv -f UTF-8 -t WINDOWS-1250 >"$work/DialSheet.txt"
cp "$root/examples/DialSheet0.html" "$work/"

status=0
(cd "$work" && "$1") || status=$?
[ "$status" = 0 ] || fail "list2html ended with status $status"
rows=$(grep -o '<tr>' "$work/DialSheet.html" | wc -l)
[ "$rows" = 51 ] || fail "the page has $rows rows, want 51"
print_to_pdf "$work/page.pdf"
check_one_a4_page "$work/page.pdf"
echo "ok: 151 $2 entries in the example template print on one A4 page"
