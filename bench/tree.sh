#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# bench/tree.sh [BUILD_DIR]: a whole archive listed with "Unterordner einbeziehen", against one
# folder of the same pictures. The tree is 2,000 folders of 100 camera pictures (200,000 hard links
# of the corpus's 16 camera pictures, named as the other benchmarks name them), beside one folder
# of 20,000 and one of 200,000 such links. For each, kalvo-windowrun --preview (with --recursive for
# the tree) picks the folder, selects every row and waits until the preview is complete; its own
# figures (from the pick until the rows are listed, and until the preview is complete) are put
# beside `find` (the listing's floor: a look-up of every entry) and kalvo-floor-read over every file
# (the reading's floor), per file. Parts, each timed 3 times (medians):
# - warm: the page cache warm;
# - cold: the page cache dropped before each run (`echo 3 > /proc/sys/vm/drop_caches`);
# - slowfs: on ../shared/tools/slowfs at SLOWFS_US (500) microseconds per request, a fresh mount per
#   run: the tree, a tree of the one folder's 20,000 pictures in 200 folders, and that folder;
# - memory: the window's peak resident memory (/usr/bin/time) per row, over an empty folder's.
# KALVO_TREE_PARTS picks the parts (default "warm cold slowfs memory"), KALVO_TREE_FOLDERS the
# tree's folders (default 2000; the large folder holds as many pictures). Root (FUSE,
# drop_caches).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$top/build}")
shared=${KALVO_SHARED_DIR:-$top/../shared}
corpus=${KALVO_CORPUS_DIR:-$shared/corpus}
parts=" ${KALVO_TREE_PARTS:-warm cold slowfs memory} "
delay=${SLOWFS_US:-500}
folders=${KALVO_TREE_FOLDERS:-2000}
wants() { [[ $parts == *" $1 "* ]]; }

source "$top/bench/camera-pictures.sh"

wants slowfs && "$top/tools/install-deps.sh" libfuse3-dev fuse3
[[ -f $build/CMakeCache.txt ]] ||
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target kalvo-windowrun kalvo-floor-read >/dev/null
windowrun=$build/bench/kalvo-windowrun
floor_read=$build/bench/kalvo-floor-read

work=$(mktemp -d "${TMPDIR:-/tmp}/kalvo-tree-XXXXXX")
cleanup() {
  set +e
  mountpoint -q "$work/mnt" && fusermount3 -u "$work/mnt"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP
cd "$work"
export LC_ALL=C.UTF-8

# The 16 pictures once, then hard links of them: FOLDERS folders of FILES (0: FILES in one folder),
# each named <camera>_<nnnnnn>.jpg with a number of its own, which keeps the new names apart.
mkdir cameras mnt
for camera in "${cameras[@]}"; do cp "$corpus/exif-samples/jpg/$camera" cameras/; done
make_pictures() { # folder, folders, files per folder
  perl -e '
    my ($out, $folders, $files, @cameras) = @ARGV;
    mkdir $out or die "$out: $!";
    my $n = 0;
    for my $f (0 .. ($folders > 0 ? $folders - 1 : 0)) {
      my $dir = $folders > 0 ? sprintf("%s/%04d", $out, $f) : $out;
      mkdir $dir if $folders > 0;
      for (1 .. $files) {
        my $camera = $cameras[$n % @cameras];
        (my $base = $camera) =~ s/\.jpg$//;
        link("cameras/$camera", sprintf("%s/%s_%06d.jpg", $dir, $base, $n++)) or die "$!";
      }
    }' "$1" "$2" "$3" "${cameras[@]}"
  # The reading floor's list of every file, made before anything is timed.
  (cd "$1" && find . -type f -print0) >"$1.files"
}
make_pictures tree "$folders" 100
make_pictures tree20k 200 100
make_pictures folder20k 0 20000
make_pictures folder200k 0 $((folders * 100))
mkdir empty
: >empty.files
sync

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
seconds_of() { # command: its wall time
  local start end
  start=$(date +%s.%N)
  bash -c "$1" >/dev/null 2>"$work/err" || { echo "tree.sh: failed: $1" >&2; cat "$work/err" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", b - a }'
}
files_of() { # folder: how many files it holds
  tr -cd '\0' <"$1.files" | wc -c
}

# One case at one setting: three runs of each command, each after Before (dropping the cache,
# mounting slowfs); sets the medians in listing, preview, find, floor.
declare -A listing preview find_s floor
before() { :; }
after() { :; }
on() { echo "$1"; } # the folder a command works in
measure() { # key, folder, kalvo options, floor options
  local key=$1 folder=$2 l=() p=() f=() r=() line
  for _ in 1 2 3; do
    before "$folder"
    line=$("$windowrun" --preview $3 "$(on "$folder")" 2>&1 >/dev/null | grep '^listed')
    after
    l+=("$(awk '{ print $2 }' <<<"$line")")
    p+=("$(awk '{ print $10 }' <<<"$line")")
    before "$folder"
    f+=("$(seconds_of "find '$(on "$folder")' -printf '%s %T@\n'")")
    after
    before "$folder"
    r+=("$(seconds_of "cd '$(on "$folder")' && xargs -0 -s 1000000 '$floor_read' $4 <'$work/$folder.files'")")
    after
  done
  listing[$key]=$(printf '%s\n' "${l[@]}" | median)
  preview[$key]=$(printf '%s\n' "${p[@]}" | median)
  find_s[$key]=$(printf '%s\n' "${f[@]}" | median)
  floor[$key]=$(printf '%s\n' "${r[@]}" | median)
  echo "  $key: listing ${l[*]}, preview ${p[*]}, find ${f[*]}, floor ${r[*]}" >&2
}
table() { # title, keys...
  local title=$1
  shift
  echo
  echo "$title (seconds, medians of 3; us per file in brackets)"
  echo
  echo "| what | files | Kalvo listed | Kalvo preview complete | find | reading floor | preview / (find + floor) |"
  echo "|---|---:|---:|---:|---:|---:|---:|"
  local key n
  for key in "$@"; do
    n=${files[$key]}
    awk -v k="${label[$key]}" -v n="$n" -v l="${listing[$key]}" -v p="${preview[$key]}" \
      -v f="${find_s[$key]}" -v r="${floor[$key]}" 'BEGIN {
        printf "| %s | %d | %.3f (%.1f) | %.3f (%.1f) | %.3f (%.1f) | %.3f (%.1f) | %.2f |\n",
          k, n, l, 1e6 * l / n, p, 1e6 * p / n, f, 1e6 * f / n, r, 1e6 * r / n, p / (f + r) }'
  done
}
declare -A files
for folder in tree tree20k folder20k folder200k; do files[$folder]=$(files_of "$folder"); done
declare -A label=(
  [tree]="a tree of $folders folders of 100"
  [tree20k]="a tree of 200 folders of 100"
  [folder20k]="one folder of 20,000"
  [folder200k]="one folder of $((folders * 100))"
)

echo "Load at start: $(cut -d' ' -f1-3 /proc/loadavg)"

if wants warm; then
  echo "Warm:" >&2
  measure tree tree --recursive ""
  measure folder20k folder20k "" ""
  measure folder200k folder200k "" ""
  table "Warm, the local disk" tree folder20k folder200k
fi

if wants cold; then
  if [[ -w /proc/sys/vm/drop_caches ]]; then
    echo "Cold:" >&2
    before() { sync; echo 3 >/proc/sys/vm/drop_caches; }
    measure tree tree --recursive "--in-flight 8"
    measure folder20k folder20k "" "--in-flight 8"
    before() { :; }
    table "Cold, the local disk, the page cache dropped before each run (floor: 8 files in flight)" \
      tree folder20k
  else
    echo "tree.sh: cannot drop the page cache here; no cold figures" >&2
  fi
fi

if wants slowfs; then
  [[ -e /dev/fuse ]] || { echo "tree.sh: no /dev/fuse here" >&2; exit 1; }
  cc -O2 -o slowfs "$shared/tools/slowfs.c" $(pkg-config --cflags --libs fuse3)
  before() {
    SLOWFS_US=$delay ./slowfs "$1" mnt -o max_threads=64
    for _ in $(seq 100); do mountpoint -q mnt && return; sleep 0.05; done
    echo "tree.sh: slowfs did not mount" >&2
    exit 1
  }
  after() {
    fusermount3 -u mnt
    while mountpoint -q mnt; do sleep 0.05; done
  }
  on() { echo "$work/mnt"; }
  echo "On slowfs at $delay us:" >&2
  measure tree tree --recursive "--in-flight 16"
  measure tree20k tree20k --recursive "--in-flight 16"
  measure folder20k folder20k "" "--in-flight 16"
  before() { :; }
  after() { :; }
  on() { echo "$1"; }
  table "On slowfs at $delay us per request, a fresh mount per run (floor: 16 files in flight)" \
    tree tree20k folder20k
fi

if wants memory; then
  echo
  echo "Peak memory of kalvo-windowrun --preview (max resident, KiB; medians of 3)"
  echo
  echo "| what | rows | peak | above an empty folder's, per row |"
  echo "|---|---:|---:|---:|"
  peak() { # folder, options
    local m=()
    for _ in 1 2 3; do
      /usr/bin/time -o "$work/peak" -f '%M' "$windowrun" --preview $2 "$1" >/dev/null 2>&1
      m+=("$(cat "$work/peak")")
    done
    printf '%s\n' "${m[@]}" | median
  }
  base=$(peak empty "")
  echo "| an empty folder | 0 | $base | |"
  for key in tree folder20k folder200k; do
    option=""
    [[ $key == tree ]] && option=--recursive
    kib=$(peak "$key" "$option")
    awk -v k="${label[$key]}" -v n="${files[$key]}" -v m="$kib" -v b="$base" \
      'BEGIN { printf "| %s | %d | %d | %.2f KiB |\n", k, n, m, (m - b) / n }'
  done
fi
