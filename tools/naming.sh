#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/naming.sh [BUILD_DIR [FOLDER...]]: checks the naming rules of .clang-tidy (the README's
# Code section) over the sources BUILD_DIR (default build/) compiles in the FOLDERs (default all
# of ours), and their headers. Fails on any finding.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$top/build}")
shift || true
folders=("$@")
((${#folders[@]})) || folders=(app exif makernotes platform rename bench tests tools fuzz)
ours="^$top/($(IFS='|'; echo "${folders[*]}"))/"
run-clang-tidy -quiet -p "$build" -header-filter="$ours" "$ours.*\.cpp\$" >"$build/naming.log" 2>&1 || {
  grep -E "warning:|error:" "$build/naming.log" | sort -u >&2 || cat "$build/naming.log" >&2
  echo "naming.sh: the names above break the rules of .clang-tidy" >&2
  exit 1
}
echo "naming.sh: every name keeps the rules"
