#!/usr/bin/env bash
# Builds the program and starts it from the repository root, where the sample
# folders and language files are.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSERINE_BUILD_TESTS=OFF
cmake --build build/release
exec build/release/ui/tesserine "$@"
