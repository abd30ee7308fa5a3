#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building, running and testing Kalvo needs on Debian 12, and the packages named as
# arguments (the benchmarks' peers and tools); quick when all is there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-translations-l10n
  qt6-tools-dev qt6-l10n-tools # Qt's Linguist tools: the translations' lupdate and lrelease
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev libbrotli-dev
  clang libclang-rt-14-dev
  clang-tidy # the naming check of tools/naming.sh
  xvfb xauth
  libxcb1-dev # a window test talks to the window as the desktop does, from an X connection
  fonts-dejavu-core # the window tests measure their layout in this font
  desktop-file-utils appstream
  liburing-dev # the run reads its files ahead through io_uring
  libexpat1-dev # the reader parses XMP packets
  libheif-dev # the clock dialog shows HEIF and AVIF pictures
  scdoc # the manual pages
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done
((${#missing[@]} == 0)) && exit 0

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
