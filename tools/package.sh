#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Kalvo's Debian package (source and binary) from the tree's tracked files into
# build-package/ and checks it with lintian. Installs what building it needs, as root or through
# sudo. KALVO_CORPUS_DIR (default ../shared/corpus) names the sample pictures the tests read;
# DEB_BUILD_OPTIONS=nocheck skips the tests.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$top/build-package

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
apt_install() {
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$@"
}

tools=(dpkg-dev debhelper lintian)
missing=()
for p in "${tools[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done
if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  apt_install "${missing[@]}"
fi

version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
source=$out/kalvo-$version
rm -rf "$out"
mkdir -p "$source"
# The tracked files as they are now, edits included; nothing that is only lying around.
snapshot=$(git -C "$top" stash create)
git -C "$top" archive "${snapshot:-HEAD}" | tar -x -C "$source"

if ! (cd "$source" && dpkg-checkbuilddeps) 2>/dev/null; then
  echo "Installing the build dependencies"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get build-dep -y -qq --no-install-recommends "$source"
fi

corpus=${KALVO_CORPUS_DIR:-$top/../shared/corpus}
if [[ -d $corpus ]]; then
  KALVO_CORPUS_DIR=$(cd "$corpus" && pwd)
  export KALVO_CORPUS_DIR
else
  echo "No sample pictures at $corpus: the tests that read them skip"
  unset KALVO_CORPUS_DIR
fi

(cd "$source" && dpkg-buildpackage -us -uc -j"$(nproc)")

changes=("$out"/kalvo_"$version"_*.changes)
lintian --fail-on error,warning --display-info "${changes[@]}"
echo "Built: $(cd "$out" && ls kalvo_*.deb kalvo_*.changes)"
