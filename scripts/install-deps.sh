#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, and
# any further packages named as arguments (the benchmark script's references).
# Skips apt when everything is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang clang-tidy clang-tools libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-charts-dev libgl-dev zlib1g-dev
  libgif-dev imagemagick xdg-utils desktop-file-utils libxml2-utils
  pybind11-dev python3-dev python3-numpy python3-pytest python3-pandas python3-distributed python3-ipython
  libavcodec-dev libavformat-dev libswscale-dev libavutil-dev ffmpeg
  "$@"
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  sudo_prefix=()
  if [[ $(id -u) -ne 0 ]]; then sudo_prefix=(sudo); fi
  "${sudo_prefix[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_prefix[@]}" apt-get install -y "${missing[@]}"
fi
