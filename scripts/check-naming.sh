#!/usr/bin/env bash
# Checks the spelling of local variables and parameters in all of our code
# with clang-tidy (the rules are in .clang-tidy). Needs the compile commands
# of the builds that compile each file: build/test (everything but the
# benchmarks and fuzzers), build/release (benchmarks) and build/fuzz
# (fuzzers). With --fix, renames what it finds instead of failing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
fix=()
if [[ ${1:-} == --fix ]]; then fix=(-fix); fi

sources="^$root/(engine|storage|gif|video|session|files|ui|cli|python|tests|bench)/"
status=0
for build in build/test build/release build/fuzz; do
  [[ -f $build/compile_commands.json ]] || continue
  # Each build checks only the files no earlier build compiled.
  case $build in
    build/test) files="$sources" ;;
    build/release) files="^$root/bench/" ;;
    build/fuzz) files="^$root/tests/.*Fuzzer\.cpp$" ;;
  esac
  run-clang-tidy -quiet -p "$build" -j "$(nproc)" -header-filter="$sources" "${fix[@]}" "$files" \
    > "$build/naming-check.log" 2>&1 || status=1
  sed 's/\x1b\[[0-9;]*m//g' "$build/naming-check.log" | grep -E "(warning|error): " | sort -u || true
done
exit $status
