# shellcheck shell=bash
# Sourced by the bench scripts: build_tool NAME [G++ FLAGS...] compiles
# bench/NAME.cpp into bench/out/NAME when the binary is missing or older than
# its source, and prints the binary's path.
build_tool() {
  local name=$1
  shift
  local dir
  dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  local source=$dir/$name.cpp binary=$dir/out/$name
  if [[ ! -x $binary || $source -nt $binary ]]; then
    mkdir -p "$dir/out"
    g++ -std=c++17 -O2 -Wall -Wextra -Wpedantic "$@" -o "$binary.tmp" "$source" >&2
    mv "$binary.tmp" "$binary"
  fi
  printf '%s\n' "$binary"
}
