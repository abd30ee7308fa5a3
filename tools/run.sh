#!/usr/bin/env bash
# Installs what is missing, builds Kalvo and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh"
"$top/tools/build.sh" "$top/build"
if [[ -x $top/build/app/kalvo ]]; then
  exec "$top/build/app/kalvo"
fi
echo "Kalvo's libraries are built; the window is not part of this build yet."
