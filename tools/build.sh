#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/build.sh BUILD_DIR [cmake options...]: configures (once) and builds Kalvo with Ninja.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
cmake -S "$top" -B "$dir" -G Ninja -DKALVO_WERROR=ON "$@" >/dev/null
cmake --build "$dir"
