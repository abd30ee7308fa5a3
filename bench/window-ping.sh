#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# bench/window-ping.sh [BUILD_DIR]: whether the window answers the desktop while a long listing and
# a long run hold it. Mounts ../shared/tools/slowfs (every request waits SLOWFS_US microseconds,
# 2,000 by default: a busy share or Wi-Fi) over a fresh copy of 2,000 camera pictures and runs
# kalvo-windowrun on it under Xvfb (the xcb platform: list, select all, wait for the preview,
# Start, re-list) while kalvo-pingwatch, in the window manager's place, sends the window the
# desktop's "are you alive" ping every 200 ms. Prints, per run, the longest wait for an answer
# during the listing, while the preview fills (which takes input: target at most 0.2 s) and during
# the run (target: at most 0.5 s; GNOME and KDE grey a window out after about 5 s), with the
# machine's load when the run began. KALVO_PING_FOLDERS=N spreads the pictures over N folders and
# ticks "Unterordner einbeziehen", so that the listing reads a tree. Needs root (FUSE mounts).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$top/build}")
shared=${KALVO_SHARED_DIR:-$top/../shared}
corpus=${KALVO_CORPUS_DIR:-$shared/corpus}
files=${KALVO_SHARE_FILES:-2000}
delay=${SLOWFS_US:-2000}
runs=${KALVO_PING_RUNS:-3}
folders=${KALVO_PING_FOLDERS:-0}

source "$top/bench/camera-pictures.sh"

"$top/tools/install-deps.sh" libfuse3-dev fuse3
[[ -e /dev/fuse ]] || { echo "window-ping.sh: no /dev/fuse here, nothing to mount" >&2; exit 1; }
[[ -f $build/CMakeCache.txt ]] ||
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target kalvo-windowrun kalvo-pingwatch >/dev/null
windowrun=$build/bench/kalvo-windowrun
pingwatch=$build/bench/kalvo-pingwatch

work=$(mktemp -d "${TMPDIR:-/tmp}/kalvo-ping-XXXXXX")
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
recursive=()
if ((folders > 0)); then
  # Round robin over the folders, so that each holds every camera's pictures.
  perl -e '
    my ($pics, $folders) = @ARGV;
    opendir(my $d, $pics) or die; my @files = sort grep { !/^\./ } readdir($d); closedir($d);
    for my $i (0 .. $#files) {
      my $folder = sprintf("%s/%04d", $pics, $i % $folders);
      mkdir $folder;
      rename("$pics/$files[$i]", "$folder/$files[$i]") or die "$!";
    }' pics "$folders"
  recursive=(--recursive)
fi
export LC_ALL=C.UTF-8

mount_share() { # backing folder
  SLOWFS_US=$delay "$slowfs" "$1" mnt -o max_threads=64
  for _ in $(seq 100); do mountpoint -q mnt && return; sleep 0.05; done
  echo "window-ping.sh: slowfs did not mount" >&2
  exit 1
}

# From kalvo-windowrun's phases and kalvo-pingwatch's log: per phase, its length, the pings
# outstanding at some time during it, and the longest of their waits (one still unanswered waits
# until the end).
waits() { # phases file, pings file
  awk '
    $1 == "phase" { n++; name[n] = $2; from[n] = $3; to[n] = $4 }
    $1 == "ping" { p++; sent[p] = $2; answered[p] = $3 }
    $1 == "end" { end = $2 }
    END {
      for (i = 1; i <= n; i++) {
        longest = 0; count = 0
        for (j = 1; j <= p; j++) {
          a = answered[j] == "-" ? end : answered[j]
          if (sent[j] > to[i] || a < from[i]) continue
          count++
          if (a - sent[j] > longest) longest = a - sent[j]
        }
        printf "%s %.2f %d %.3f\n", name[i], to[i] - from[i], count, longest
      }
    }' "$1" "$2"
}

echo "$files camera pictures$( ((folders > 0)) && echo " in $folders folders, listed with the folders below") on slowfs at $delay us per request, a fresh mount per run;" \
  "a ping every 200 ms"
echo
echo "| run | load at start | listing (s) | pings | longest wait (s) | preview (s) | pings | longest wait (s) | run and re-listing (s) | pings | longest wait (s) |"
echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
for ((r = 1; r <= runs; r++)); do
  rm -rf run && cp -a pics run && sync
  mount_share run
  load=$(cut -d' ' -f1 /proc/loadavg)
  status=0
  QT_QPA_PLATFORM=xcb xvfb-run -a "$pingwatch" --log "$work/pings" -- \
    "$windowrun" "${recursive[@]}" --phases mnt >"$work/renamed" 2>"$work/phases" || status=$?
  fusermount3 -u mnt
  while mountpoint -q mnt; do sleep 0.05; done
  renamed=$(cat "$work/renamed")
  if ((status != 0)) || [[ $renamed != "$files" ]]; then
    echo "window-ping.sh: the window renamed ${renamed:-nothing} of $files (status $status)" >&2
    cat "$work/phases" >&2
    exit 1
  fi
  declare -A seconds=() pings=() longest=()
  while read -r phase length count wait; do
    seconds[$phase]=$length pings[$phase]=$count longest[$phase]=$wait
  done < <(waits "$work/phases" "$work/pings")
  echo "| $r | $load | ${seconds[listing]} | ${pings[listing]} | ${longest[listing]} |" \
    "${seconds[preview]} | ${pings[preview]} | ${longest[preview]} |" \
    "${seconds[run]} | ${pings[run]} | ${longest[run]} |"
done
