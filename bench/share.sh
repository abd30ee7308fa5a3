#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# bench/share.sh [BUILD_DIR]: Kalvo on a share-like file system. Mounts ../shared/tools/slowfs
# (every request waits SLOWFS_US microseconds, requests in flight overlap) over a folder of 2,000
# camera pictures and times, with a fresh mount per run (so that each run starts cold), the floors,
# exiv2 and Kalvo's reading, rename unit and window: medians of 3 at 500 us, one run at 2,000 us.
# Then Kalvo's reading of 5,000 pictures on the local disk with the page cache dropped before each
# run, against the floors one file after the other and 8 in flight. Needs root (FUSE mounts and
# dropping the page cache).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$top/build}")
shared=${KALVO_SHARED_DIR:-$top/../shared}
corpus=${KALVO_CORPUS_DIR:-$shared/corpus}
files=${KALVO_SHARE_FILES:-2000}

source "$top/bench/camera-pictures.sh"

# --- What the run needs --------------------------------------------------------------------
"$top/tools/install-deps.sh" exiv2 libfuse3-dev fuse3
[[ -e /dev/fuse ]] || { echo "share.sh: no /dev/fuse here, nothing to mount" >&2; exit 1; }
[[ -f $build/CMakeCache.txt ]] ||
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target kalvo-renamebench kalvo-windowrun kalvo-floor-read \
  kalvo-floor-rename >/dev/null
renamebench=$build/bench/kalvo-renamebench
windowrun=$build/bench/kalvo-windowrun
floor_read=$build/bench/kalvo-floor-read
floor_rename=$build/bench/kalvo-floor-rename

work=$(mktemp -d "${TMPDIR:-/tmp}/kalvo-share-XXXXXX")
slowfs=$work/slowfs
cc -O2 -o "$slowfs" "$shared/tools/slowfs.c" $(pkg-config --cflags --libs fuse3)
mkdir "$work/pics" "$work/mnt"
cleanup() {
  mountpoint -q "$work/mnt" && fusermount3 -u "$work/mnt"
  rm -rf "$work"
}
trap cleanup EXIT

copy_camera_pictures "$corpus/exif-samples/jpg" "$work/pics" "$files"
cd "$work"
export LC_ALL=C.UTF-8

mount_share() { # delay in us, backing folder
  SLOWFS_US=$1 "$slowfs" "$2" mnt -o max_threads=64
  for _ in $(seq 100); do mountpoint -q mnt && return; sleep 0.05; done
  echo "share.sh: slowfs did not mount" >&2
  exit 1
}
unmount_share() {
  fusermount3 -u mnt
  while mountpoint -q mnt; do sleep 0.05; done
}

# One timed command on a fresh mount; renaming commands get a fresh copy of the pictures.
# Prints the seconds. The command runs in the mounted folder, its files named dir/*.
run_once() { # delay, renames (0/1), command
  local backing=pics
  if (($2)); then
    rm -rf run && cp -a pics run && sync
    backing=run
  fi
  mount_share "$1" "$backing"
  local start end
  start=$(date +%s.%N)
  (cd mnt && bash -c "$3" >/dev/null 2>"$work/err") || {
    echo "share.sh: failed: $3" >&2
    cat "$work/err" >&2
    unmount_share
    exit 1
  }
  end=$(date +%s.%N)
  unmount_share
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", b - a }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -A seconds
measure() { # delay, runs, key, renames, command
  local t=()
  for ((r = 0; r < $2; r++)); do t+=("$(run_once "$1" "$4" "$5")"); done
  seconds[$3@$1]=$(printf '%s\n' "${t[@]}" | median)
  echo "  $3 at $1 us: ${t[*]} -> ${seconds[$3@$1]}" >&2
}

rows=(ls read1 read16 rename1 exiv2 kalvo_read kalvo_unit kalvo_window)
declare -A title=(
  [ls]='`ls -l` of the folder'
  [read1]='stat + open + read 64 KiB + close, one file after the other'
  [read16]='the same, 16 files in flight'
  [rename1]='stat + rename (RENAME_NOREPLACE), one file after the other'
  [exiv2]='exiv2 -pt over every file'
  [kalvo_read]='Kalvo reading every date (`kalvo-renamebench --dry`, listing included)'
  [kalvo_unit]='Kalvo'"'"'s rename run without the window (`kalvo-renamebench`)'
  [kalvo_window]='Kalvo'"'"'s window: list, select all, Start, re-list (`kalvo-windowrun`)'
)
measure_all() { # delay, runs
  echo "At $1 us per request, $2 run(s) each:" >&2
  measure "$1" "$2" ls 0 "ls -l . | wc -l"
  measure "$1" "$2" read1 0 "$floor_read *"
  measure "$1" "$2" read16 0 "$floor_read --in-flight 16 *"
  measure "$1" "$2" rename1 1 "$floor_rename ."
  measure "$1" "$2" exiv2 0 "exiv2 -pt * | wc -l"
  measure "$1" "$2" kalvo_read 0 "$renamebench . --dry"
  measure "$1" "$2" kalvo_unit 1 "$renamebench ."
  measure "$1" "$2" kalvo_window 1 "$windowrun ."
}

# A check that each Kalvo tool does the whole job on the share before it is timed.
mount_share 0 pics
named=$(cd mnt && "$renamebench" . --dry)
unmount_share
[[ $named -eq $files ]] || { echo "kalvo-renamebench --dry named $named of $files" >&2; exit 1; }
for tool in "$renamebench" "$windowrun"; do
  rm -rf run && cp -a pics run
  mount_share 0 run
  renamed=$(cd mnt && "$tool" .)
  unmount_share
  [[ $renamed -eq $files ]] || { echo "$(basename "$tool") renamed $renamed of $files" >&2; exit 1; }
done

measure_all 500 3
measure_all 2000 1

echo
echo "$files camera pictures on slowfs, a fresh mount per run (seconds; 500 us: median of 3)"
echo
echo "| what | 500 us | 2,000 us |"
echo "|---|---:|---:|"
for key in "${rows[@]}"; do
  printf '| %s | %.2f | %.2f |\n' "${title[$key]}" "${seconds[$key@500]}" "${seconds[$key@2000]}"
done
ratio() { awk "BEGIN { printf \"%.2f\", $1 }"; }
for us in 500 2000; do
  w=${seconds[kalvo_window@$us]}
  echo
  echo "At $us us: window / (ls -l + stat+rename) = $(ratio "$w / (${seconds[ls@$us]} + ${seconds[rename1@$us]})")," \
    "window / exiv2 -pt = $(ratio "$w / ${seconds[exiv2@$us]}")," \
    "reading / 16-in-flight floor = $(ratio "${seconds[kalvo_read@$us]} / ${seconds[read16@$us]}")"
done

# --- A cold local disk ---------------------------------------------------------------------
cold_files=${KALVO_COLD_FILES:-5000}
if [[ ! -w /proc/sys/vm/drop_caches ]]; then
  echo "share.sh: cannot drop the page cache here; no cold-disk figures" >&2
  exit 0
fi
mkdir cold
copy_camera_pictures "$corpus/exif-samples/jpg" cold "$cold_files"
sync
cold_once() { # command
  echo 3 >/proc/sys/vm/drop_caches
  local start end
  start=$(date +%s.%N)
  bash -c "$1" >/dev/null
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", b - a }'
}
declare -A cold
for key in read1 read8 kalvo_read; do
  case $key in
    read1) command="$floor_read cold/*" ;;
    read8) command="$floor_read --in-flight 8 cold/*" ;;
    kalvo_read) command="$renamebench cold --dry" ;;
  esac
  t=()
  for r in 1 2 3; do t+=("$(cold_once "$command")"); done
  cold[$key]=$(printf '%s\n' "${t[@]}" | median)
  echo "  cold $key: ${t[*]} -> ${cold[$key]}" >&2
done
echo
echo "$cold_files camera pictures on the local disk, page cache dropped before each run (median of 3)"
echo
echo "| what | s |"
echo "|---|---:|"
echo "| stat + open + read 64 KiB + close, one file after the other | ${cold[read1]} |"
echo "| the same, 8 files in flight | ${cold[read8]} |"
echo "| Kalvo reading every date (\`kalvo-renamebench --dry\`) | ${cold[kalvo_read]} |"
echo
echo "Cold disk: reading / 8-in-flight floor = $(ratio "${cold[kalvo_read]} / ${cold[read8]}")," \
  "reading / one-after-the-other floor = $(ratio "${cold[kalvo_read]} / ${cold[read1]}")"
