#!/bin/sh
# Compares the size of a lossless video of a busy soup with its compact GIF
# (and with FFV1, which the ffmpeg program makes of the same frames), then
# times MP4 export against plain GIF recording. Needs a release build with
# benchmarks:
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
#     -DTESSERINE_BUILD_TESTS=OFF -DTESSERINE_BUILD_BENCHMARKS=ON
#   cmake --build build/release --target video_benchmarks
# and ffmpeg. Run from the repository root; arguments after the build
# folder go to the benchmark (five repetitions without any).
set -eu
build=${1:-build/release}
[ $# -gt 0 ] && shift
program="$build/bench/video/video_benchmarks"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$program" --write-files "$folder"
ffmpeg -v error -i "$folder/Soup-lossless.mkv" -c:v ffv1 -level 3 "$folder/Soup-ffv1.mkv"
compact=$(stat -c %s "$folder/Soup-compact.gif")
printf '%-18s %10s %8s\n' file bytes ratio
for file in Soup-compact.gif Soup-lossless.mp4 Soup-lossless.mkv Soup-ffv1.mkv Soup.mp4; do
  size=$(stat -c %s "$folder/$file")
  ratio=$(awk -v a="$size" -v b="$compact" 'BEGIN { printf "%.3f", a / b }')
  printf '%-18s %10d %8s\n' "$file" "$size" "$ratio"
done
echo "ratio: size / compact GIF (target for lossless video: at most 1.5)"
echo
if [ $# -eq 0 ]; then
  set -- --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
fi
"$program" "$@"
echo "target: EncodeMp4 at most 1.5 times RecordPlainGif (real-time medians)"
