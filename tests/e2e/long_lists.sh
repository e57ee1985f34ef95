#!/usr/bin/env bash
# Long lists through the built list2html (or, given "wine", the Windows
# one): 151, 152, 302, 303 and 10,001 entries in an order far from sorted,
# in one column pair. The page must hold one table for each 151 entries (the
# last with the rest), each after the first right after a page break, every
# entry once and all of them in sorted order across the tables; the 10,001st
# line is left out with a warning.
# Usage: long_lists.sh [wine] LIST2HTML
set -euo pipefail
runner=()
if [ "$1" = wine ]; then
  runner=(wine)
  shift
fi
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for lines in 151 152 302 303 10001; do
  dir=$work/$lines
  mkdir -p "$dir"
  printf '<h1>top</h1>\n<DIALSHEET COLS=1>\n<p>end</p>\n' >"$dir/DialSheet0.html"
  awk -v n="$lines" 'BEGIN { for (i = 0; i < n; i++) printf "n%05d=%d\n", (i * 7919) % n, i }' >"$dir/DialSheet.txt"
  (cd "$dir" && "${runner[@]}" "$program" 2>stderr.txt) || fail "$lines lines: status $?"
  entries=$((lines > 10000 ? 10000 : lines))
  tables=$(((entries + 150) / 151))
  tr -d '\r' <"$dir/DialSheet.html" >"$dir/page.html"
  [ "$(grep -c "<table border" "$dir/page.html")" = "$tables" ] || fail "$lines lines: want $tables tables"
  [ "$(grep -c "^<div style='page-break-before: always'></div><table border" "$dir/page.html")" = $((tables - 1)) ] ||
    fail "$lines lines: want a page break before each table but the first"
  # Each table's names, in page order, one line each; a table's end as "--".
  awk 'match($0, /<td>\xA0n[0-9]+/) { print substr($0, RSTART + 5, RLENGTH - 5) }
       /<\/table>/ { print "--" }' "$dir/page.html" >"$dir/names.txt"
  sizes=$(awk '$0 == "--" { printf "%d ", n; n = 0; next } { n++ }' "$dir/names.txt")
  want_sizes=$(awk -v n="$entries" 'BEGIN { for (f = 0; f < n; f += 151) printf "%d ", (n - f < 151 ? n - f : 151) }')
  [ "$sizes" = "$want_sizes" ] || fail "$lines lines: tables of $sizes, want $want_sizes"
  grep -v -- '--' "$dir/names.txt" >"$dir/got.txt"
  head -n "$entries" "$dir/DialSheet.txt" | cut -d= -f1 | LC_ALL=C sort >"$dir/want.txt"
  cmp -s "$dir/got.txt" "$dir/want.txt" || fail "$lines lines: the names are not each once in sorted order"
  if [ "$lines" -gt 10000 ]; then
    grep -q "has 10001 entries, more than the page has room for; the last line of the list is not on the page" \
      "$dir/stderr.txt" || fail "$lines lines: no warning of the line left out"
  else
    [ ! -s "$dir/stderr.txt" ] || fail "$lines lines: printed $(cat "$dir/stderr.txt")"
  fi
done
echo "ok: long lists in sheets of 151"
