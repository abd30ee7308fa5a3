#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# bench/failing-storage.sh [BUILD_DIR]: a run through Kalvo's window (`kalvo-windowrun`) on
# storage that fails under it loses nothing and says why it stopped. Two checks on real mounts:
# - read-only: pictures on a tmpfs remounted read-only, as a locked card: the run stops at the
#   first file with "Datei ... kann nicht umbenannt werden: Read-only file system." (exit status
#   1, the message on standard error) and renames nothing.
# - lost share: 2,000 pictures on ../shared/tools/slowfs (2,000 us per request) whose process is
#   killed (SIGKILL) while the run renames: the run stops with a message that names a file and a
#   cause, and every picture is still in the backing folder under its old or its new name, with
#   the same bytes.
# Prints PASS or FAIL per check and exits with 1 where one failed. Needs root (mounts).
set -euo pipefail
# The messages looked for below are those of the C locale: German texts, the system's reasons in
# English.
export LC_ALL=C
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$top/build}")
shared=${KALVO_SHARED_DIR:-$top/../shared}
corpus=${KALVO_CORPUS_DIR:-$shared/corpus}
files=${KALVO_LOST_SHARE_FILES:-2000}

source "$top/bench/camera-pictures.sh"

"$top/tools/install-deps.sh" libfuse3-dev fuse3
[[ -e /dev/fuse ]] || { echo "failing-storage.sh: no /dev/fuse here" >&2; exit 1; }
[[ -f $build/CMakeCache.txt ]] ||
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target kalvo-windowrun >/dev/null
windowrun=$build/bench/kalvo-windowrun

work=$(mktemp -d "${TMPDIR:-/tmp}/kalvo-failing-XXXXXX")
slowfs_pid=
run_pid=
cleanup() {
  set +e
  [[ -n $run_pid ]] && kill "$run_pid" 2>/dev/null
  [[ -n $slowfs_pid ]] && kill -KILL "$slowfs_pid" 2>/dev/null
  for mnt in "$work/ro" "$work/mnt"; do
    mountpoint -q "$mnt" && { umount "$mnt" 2>/dev/null || umount -l "$mnt"; }
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP
cd "$work"
# The system's reasons in English, whatever the user's language.
export LC_ALL=C.UTF-8

failed=0
verdict() { # check name, failures (newline-separated; none: passed)
  if [[ -z $2 ]]; then
    echo "PASS  $1"
  else
    echo "FAIL  $1"
    sed 's/^/        /' <<<"$2"
    failed=1
  fi
}

# Each file's checksum and name, one a line, in the order of the names.
contents() { (cd "$1" && find . -maxdepth 1 -type f -printf '%P\0' | sort -z | xargs -0r sha256sum --); }

# --- A read-only file system -----------------------------------------------------------------
mkdir ro
mount -t tmpfs -o size=32m kalvo-readonly ro
for i in $(seq 1 20); do
  cp "$corpus/exif-samples/jpg/${cameras[i % ${#cameras[@]}]}" "$(printf 'ro/pic-%03d.jpg' "$i")"
done
contents ro >ro-before
mount -o remount,ro ro
status=0
timeout 300 "$windowrun" "$work/ro" >ro-out 2>ro-err || status=$?
contents ro >ro-after
umount ro
problems=
((status == 1)) || problems+="exit status $status, not 1"$'\n'
grep -q "Datei .*/pic-001\.jpg kann nicht umbenannt werden: Read-only file system" ro-err ||
  problems+="no rename message for pic-001.jpg with \"Read-only file system\" on stderr:"$'\n'"$(cat ro-err)"$'\n'
[[ $(cat ro-out) == 0 ]] || problems+="kalvo-windowrun says it renamed $(cat ro-out)"$'\n'
cmp -s ro-before ro-after || problems+="the folder changed:"$'\n'"$(diff ro-before ro-after)"$'\n'
verdict "read-only file system: the run stops at the first file and renames nothing" "$problems"

# --- A share lost during a run ---------------------------------------------------------------
cc -O2 -o slowfs "$shared/tools/slowfs.c" $(pkg-config --cflags --libs fuse3)
mkdir backing mnt
copy_camera_pictures "$corpus/exif-samples/jpg" backing "$files"
contents backing >before
# In a group of its own, which takes the shell's notice of the kill into the log.
{
  SLOWFS_US=2000 ./slowfs backing mnt -f -o max_threads=64 &
  echo $! >slowfs.pid
  wait
} >slowfs.log 2>&1 &
for _ in $(seq 200); do [[ -s slowfs.pid ]] && break; sleep 0.05; done
slowfs_pid=$(cat slowfs.pid)
for _ in $(seq 200); do mountpoint -q mnt && break; sleep 0.05; done
mountpoint -q mnt || { echo "failing-storage.sh: slowfs did not mount" >&2; exit 1; }

timeout 600 "$windowrun" "$work/mnt" >lost-out 2>lost-err &
run_pid=$!
# The share goes away once the run is renaming: a few files have their new names.
renamed_names() { find backing -maxdepth 1 -type f -name '[0-9]*' | wc -l; }
renamed_at_kill=0
for _ in $(seq 1200); do
  renamed_at_kill=$(renamed_names)
  ((renamed_at_kill >= 20)) && break
  kill -0 "$run_pid" 2>/dev/null || break
  sleep 0.1
done
kill -KILL "$slowfs_pid"
while kill -0 "$slowfs_pid" 2>/dev/null; do sleep 0.05; done
slowfs_pid=
status=0
wait "$run_pid" || status=$?
run_pid=
umount mnt 2>/dev/null || umount -l mnt
contents backing >after

problems=
((renamed_at_kill > 0 && renamed_at_kill < files)) ||
  problems+="the share went away with $renamed_at_kill of $files renamed, not during the run"$'\n'
((status == 1)) || problems+="exit status $status, not 1"$'\n'
# The file the message names, as the run named it (the mount's path and its name).
said=$(grep -E "Datei .+ kann nicht (gelesen|umbenannt) werden: .+" lost-err || true)
named=$(sed -En 's/.*Datei (.+) kann nicht (gelesen|umbenannt) werden: .+/\1/p' <<<"$said" | head -n 1)
if [[ -z $said ]] || grep -q "Codierung des Datums" lost-err ||
  ! cut -c 67- before | grep -qxF -- "${named##*/}"; then
  problems+="no message naming a picture and a cause on stderr:"$'\n'"$(cat lost-err)"$'\n'
fi
# Every picture under its old name or its new one (the date, a blank, the end of the old name in
# capitals), with the same bytes, and nothing else.
problems+=$(awk '
  FNR == NR {
    sum[substr($0, 67)] = $1; ++before
    key = toupper(substr($0, length($0) - 11))
    if (key in byTail) ambiguous[key] = 1
    byTail[key] = substr($0, 67)
    next
  }
  {
    name = substr($0, 67); ++count
    if (name in sum) old = name
    else if (name ~ /^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]-[0-9][0-9]-[0-9][0-9]-[0-9][0-9] / && !(substr(name, 21) in ambiguous) &&
             substr(name, 21) in byTail)
      old = byTail[substr(name, 21)]
    else { print "a file of neither an old nor a new name: " name; next }
    if (old in seen) print old " is there twice: " seen[old] " and " name
    seen[old] = name
    if ($1 != sum[old]) print name " (" old ") has other bytes than before"
  }
  END {
    for (name in sum) if (!(name in seen)) print name " is gone"
    if (count != before) print count " files after the run, " before " before"
  }' before after)
verdict "share lost during a run ($renamed_at_kill of $files renamed when it went): the run stops with the file and the cause, nothing is lost" "$problems"
echo "  the run said: $said"
echo "  after it: $(renamed_names) of $files under their new names"

exit "$failed"
