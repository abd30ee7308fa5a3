#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# bench/compare-peers.sh [BUILD_DIR]: Kalvo against exiv2, exiftool and the I/O floor, as whole
# processes over 5,000 camera pictures, page cache warm. Kalvo renames twice: through the rename
# unit alone (kalvo-renamebench) and through its window, shown offscreen, the folder picked, every
# row selected with Ctrl+A and Start pressed (kalvo-windowrun). Installs what it needs from
# Debian, builds Kalvo's bench tools into BUILD_DIR (default build/), prints a table of files per
# second and ratios of time (smaller is faster), and ends with the one-line summary.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$top/build}")
corpus=${KALVO_CORPUS_DIR:-$top/../shared/corpus}
files=5000

source "$top/bench/camera-pictures.sh"

# --- What the run needs --------------------------------------------------------------------
"$top/tools/install-deps.sh" hyperfine exiv2 libimage-exiftool-perl
[[ -f $build/CMakeCache.txt ]] ||
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target kalvo-exifdump kalvo-renamebench kalvo-windowrun \
  kalvo-floor-read kalvo-floor-rename >/dev/null
dump=$build/tools/kalvo-exifdump
renamebench=$build/bench/kalvo-renamebench
windowrun=$build/bench/kalvo-windowrun
floor_read=$build/bench/kalvo-floor-read
floor_rename=$build/bench/kalvo-floor-rename

# --- The corpus ----------------------------------------------------------------------------
work=$(mktemp -d "${TMPDIR:-/tmp}/kalvo-peers-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/pics"
copy_camera_pictures "$corpus/exif-samples/jpg" "$work/pics" "$files"
cd "$work"
# Every tool sees the same relative names; the shell expands them when each run starts.
export LC_ALL=C.UTF-8

# A quick check that each Kalvo tool does the whole job before it is timed.
rows=$("$dump" pics/* | awk -F'\t' '$2 == "true" && $4 != ""' | wc -l)
[[ $rows -eq $files ]] || { echo "kalvo-exifdump read $rows of $files dates" >&2; exit 1; }
for tool in "$renamebench" "$windowrun"; do
  cp -a pics check
  renamed=$("$tool" check)
  [[ $renamed -eq $files ]] || { echo "$(basename "$tool") renamed $renamed of $files" >&2; exit 1; }
  rm -rf check
done

# --- Measurements --------------------------------------------------------------------------
# One hyperfine run per tool, its CSV row appended to the table's. exiftool takes seconds where
# the others take fractions, so it runs once; the tools before it have warmed the cache.
measure() { # CSV, name, runs, command, [hyperfine options...]
  local csv=$1 name=$2 runs=$3 command=$4
  shift 4
  hyperfine --style basic --ignore-failure --runs "$runs" --export-csv one.csv "$@" \
    -n "$name" "$command" >&2
  [[ -f $csv ]] || head -n 1 one.csv >"$csv"
  tail -n +2 one.csv >>"$csv"
}

echo "Reading every picture's date ($files files, warm cache)" >&2
"$floor_read" pics/* >/dev/null
measure read.csv kalvo 10 "$dump pics/*" --warmup 1
measure read.csv exiv2 5 "exiv2 -g Exif.Photo.DateTimeOriginal -Pv pics/*" --warmup 1
measure read.csv exiftool 1 "exiftool -fast2 -s3 -DateTimeOriginal pics/*"
measure read.csv "floor: stat+open+read 64K+close" 10 "$floor_read pics/*" --warmup 1

echo "Renaming every picture by its date (a fresh copy per run, warm cache)" >&2
fresh=(--prepare "rm -rf run && cp -a pics run && sync")
measure rename.csv kalvo 5 "$renamebench run" "${fresh[@]}"
measure rename.csv "kalvo window" 5 "$windowrun run" "${fresh[@]}"
measure rename.csv exiv2 5 "exiv2 -r '%Y-%m-%d-%H-%M-%S :basename:' mv run/*" "${fresh[@]}"
measure rename.csv exiftool 1 \
  "exiftool -q -d '%Y-%m-%d-%H-%M-%S %%f.%%e' '-FileName<DateTimeOriginal' run" "${fresh[@]}"
measure rename.csv "floor: stat+renameat2" 5 "$floor_rename run" "${fresh[@]}"
measure rename.csv "floor: read+rename" 5 "$floor_rename --read run" "${fresh[@]}"

# --- The table -----------------------------------------------------------------------------
# hyperfine's CSV: command,mean,stddev,median,user,system,min,max (seconds).
table() { # CSV, title, name of the floor row
  awk -F, -v files="$files" -v title="$2" -v floor="$3" '
    NR > 1 { name[NR] = $1; mean[NR] = $2; sd[NR] = $3; order[++n] = NR
             if ($1 == "exiv2") ex = $2; if ($1 == floor) fl = $2 }
    END {
      printf "\n%s\n", title
      printf "| %-32s | %9s | %8s | %9s | %8s | %8s |\n", "tool", "time (s)", "+- (s)", "files/s", "/exiv2", "/floor"
      printf "|%s|%s|%s|%s|%s|%s|\n", "----------------------------------", "-----------:", "---------:", "----------:", "---------:", "---------:"
      for (i = 1; i <= n; i++) { r = order[i]
        printf "| %-32s | %9.3f | %8.3f | %9.0f | %8.2f | %8.2f |\n", name[r], mean[r], sd[r], files / mean[r], mean[r] / ex, mean[r] / fl }
    }' "$1"
}
table read.csv "Read: $files dates" "floor: stat+open+read 64K+close"
table rename.csv "Rename: $files files by date" "floor: read+rename"

ratio() { # CSV, name, name of the floor row or exiv2
  awk -F, -v a="$2" -v b="$3" '$1 == a { x = $2 } $1 == b { y = $2 } END { printf "%.2f", x / y }' "$1"
}
echo
echo "read: kalvo/exiv2 = $(ratio read.csv kalvo exiv2)," \
  "kalvo/floor = $(ratio read.csv kalvo "floor: stat+open+read 64K+close");" \
  "rename: kalvo/exiv2 = $(ratio rename.csv kalvo exiv2)," \
  "kalvo/floor = $(ratio rename.csv kalvo "floor: read+rename");" \
  "window: kalvo window/exiv2 = $(ratio rename.csv "kalvo window" exiv2)," \
  "kalvo window/floor = $(ratio rename.csv "kalvo window" "floor: read+rename")"
