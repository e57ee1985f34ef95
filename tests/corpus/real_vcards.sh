#!/usr/bin/env bash
# Every real vCard file of the corpus beside the source tree goes the whole
# road, each in a fresh folder: vcf2list, then list2html. Both exit 0 and
# print at most warnings, the folder then holds the vCard, the list and the
# page, and the page ends as every page does. With a folder of Windows
# programs given, they go the same road under wine and must leave the same
# list and page, their CR LF line ends read as LF, and print the same.
#
#   real_vcards.sh VCF2LIST LIST2HTML CORPUS [WINDOWS_BIN]
#
# Exits 77 (skipped) when CORPUS is absent.
set -euo pipefail

vcf2list=$(realpath "$1")
list2html=$(realpath "$2")
corpus=$3
windows=${4:-}
[ -z "$windows" ] || windows=$(realpath -m "$windows")

if [ ! -d "$corpus" ]; then
  echo "skipped: no vCard corpus at $corpus"
  exit 77
fi
if [ -n "$windows" ]; then
  command -v wine >/dev/null || {
    echo "wine is needed for the programs in $windows"
    exit 1
  }
  for exe in vcf2list.exe list2html.exe; do
    [ -f "$windows/$exe" ] || {
      echo "$windows/$exe is missing"
      exit 1
    }
  done
  export WINEDEBUG=-all
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/dialsheet-corpus-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

files=0
failures=0
fail() {
  echo "FAIL $file: $*"
  failures=$((failures + 1))
}

# Runs one program in folder $1; its output goes to $1.out, outside the
# folder. Prints the exit status.
run_in() {
  local folder=$1
  shift
  local status=0
  (cd "$folder" && "$@") >>"$folder.out" 2>&1 </dev/null || status=$?
  echo "$status"
}

# Reads a Windows text file as the Linux build would have written it.
as_lf() { perl -pe 's/\r\n\z/\n/' "$1"; }

# Drops every CR directly before a line end. A value that ends in a CR (a
# vCard line ending in CR CR LF) keeps it on Windows, where the list line
# then ends in CR CR LF; the Linux list has CR LF there, whose CR the Linux
# reader takes for part of the line end. That is the platforms' text mode,
# not a fault, so such files are compared without those CRs and named.
without_crs() { perl -pe 's/\r+\n\z/\n/' "$1"; }

while IFS= read -r -d '' file; do
  files=$((files + 1))
  folder=$(mktemp -d "$scratch/linux-XXXXXX")
  cp "$file" "$folder/Import.vcf"
  status=$(run_in "$folder" "$vcf2list")
  [ "$status" -eq 0 ] || fail "vcf2list exited with $status"
  # A file without a telephone leaves no list, and says so.
  with_list=0
  if [ -e "$folder/DialSheet.txt" ]; then
    with_list=1
    status=$(run_in "$folder" "$list2html")
    [ "$status" -eq 0 ] || fail "list2html exited with $status"
  elif ! grep -q 'no telephone number, so no DialSheet.txt was made' "$folder.out"; then
    fail "no list, and no word why: $(head -c 200 "$folder.out")"
  fi
  if grep -q -v -e '^vcf2list: ' -e '^list2html: ' "$folder.out"; then
    fail "the programs printed: $(head -c 200 "$folder.out")"
  fi
  left=$(find "$folder" -mindepth 1 -printf '%P\n' | LC_ALL=C sort | paste -sd ' ')
  if [ "$with_list" -eq 1 ]; then
    [ "$left" = "DialSheet.html DialSheet.txt Import.vcf" ] || fail "the folder holds: $left"
    [ "$(tail -c 14 "$folder/DialSheet.html" 2>/dev/null)" = "</body></html>" ] ||
      fail "the page does not end with </body></html>"
  else
    [ "$left" = "Import.vcf" ] || fail "the folder holds: $left"
  fi

  if [ -n "$windows" ]; then
    # wine itself now and then loses its server on a busy machine, and says
    # so ("wine client error: ..."): the road is then taken again, at most
    # twice. A program that fails prints no such line, and fails.
    for attempt in 1 2 3; do
      win=$(mktemp -d "$scratch/windows-XXXXXX")
      cp "$file" "$win/Import.vcf"
      vcf2list_status=$(run_in "$win" wine "$windows/vcf2list.exe")
      list2html_status=0
      [ "$with_list" -eq 0 ] || list2html_status=$(run_in "$win" wine "$windows/list2html.exe")
      if [ "$attempt" -eq 3 ] || ! grep -q -e '^wine client error' -e '^wineserver: ' "$win.out"; then
        break
      fi
      echo "note $file: wine lost its server, run again"
      rm -rf "$win" "$win.out"
    done
    [ "$vcf2list_status" -eq 0 ] || fail "vcf2list.exe exited with $vcf2list_status"
    [ "$list2html_status" -eq 0 ] || fail "list2html.exe exited with $list2html_status"
    # The messages name the folder, which differs, and under wine is a
    # Windows path.
    cmp -s <(sed "s|Z:${win//\//\\\\}|FOLDER|g" "$win.out") <(sed "s|$folder|FOLDER|g" "$folder.out") ||
      fail "under wine the programs printed: $(head -c 200 "$win.out")"
    for name in DialSheet.txt DialSheet.html; do
      if [ "$with_list" -eq 0 ]; then
        [ ! -e "$win/$name" ] || fail "$name under wine, but not on Linux"
      elif [ ! -f "$win/$name" ]; then
        fail "no $name under wine"
      elif cmp -s <(as_lf "$win/$name") "$folder/$name"; then
        :
      elif cmp -s <(without_crs "$win/$name") <(without_crs "$folder/$name"); then
        echo "note $file: $name differs only in CRs before line ends"
      else
        fail "$name under wine differs from the Linux build's"
      fi
    done
    rm -rf "$win" "$win.out"
  fi
  rm -rf "$folder" "$folder.out"
done < <(find "$corpus" -type f ! -name SOURCES.md -print0 | sort -z)

echo "$files vCard files, $failures failures"
[ "$files" -gt 0 ] || exit 1
[ "$failures" -eq 0 ]
