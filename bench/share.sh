#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# bench/share.sh [BUILD_DIR]: Kalvo on shares. Three parts, each timing the floors, exiv2 and
# Kalvo's reading, rename unit, window and the window's undo of its run (Rückgängig) over a folder
# of 2,000 camera pictures, with a fresh mount per run (so that each run starts cold; the undo
# waits 1.5 s after its run, so that the share's caches of the names have run out):
# - slowfs: ../shared/tools/slowfs (every request waits SLOWFS_US microseconds, requests in flight
#   overlap): medians of 3 at 500 us, one run at 2,000 us.
# - sshfs: a real protocol, sshfs served by OpenSSH's sftp-server over a loopback link of a network
#   namespace of its own, every packet held by ../shared/tools/nfq-delay.c for 190 us and 900 us
#   one way (about 0.53 and 1.99 ms round trip; ping says what it was): medians of 3 at both. sshfs
#   refuses the no-replace rename, so renames there go through the fallback.
# - cold: Kalvo's reading of 5,000 pictures on the local disk with the page cache dropped before
#   each run, against the floors one file after the other and 8 in flight.
# KALVO_SHARE_PARTS picks the parts (default "slowfs sshfs cold"; e.g. KALVO_SHARE_PARTS=sshfs).
# Needs root (FUSE mounts, network namespaces, iptables, dropping the page cache). Everything it
# starts (slowfs, sshd, nfq-delay, sshfs, the namespace) goes on every way out.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$top/build}")
shared=${KALVO_SHARED_DIR:-$top/../shared}
corpus=${KALVO_CORPUS_DIR:-$shared/corpus}
files=${KALVO_SHARE_FILES:-2000}
parts=" ${KALVO_SHARE_PARTS:-slowfs sshfs cold} "
wants() { [[ $parts == *" $1 "* ]]; }

source "$top/bench/camera-pictures.sh"

# --- What the run needs --------------------------------------------------------------------
deps=(exiv2 libfuse3-dev fuse3)
wants sshfs &&
  deps+=(openssh-server sshfs iptables libnetfilter-queue-dev iproute2 iputils-ping)
"$top/tools/install-deps.sh" "${deps[@]}"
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
mkdir "$work/pics" "$work/mnt"
netns=kalvo-share-$$
made_run_sshd=0
pids=() # sshd and nfq-delay
cleanup() {
  set +e
  if mountpoint -q "$work/mnt"; then
    fusermount3 -u "$work/mnt" 2>/dev/null || fusermount3 -uz "$work/mnt"
  fi
  # An sshfs whose mount went wrong on the way.
  [[ -s $work/sshfs.pid ]] && kill "$(cat "$work/sshfs.pid")" 2>/dev/null
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  [[ -e /run/netns/$netns ]] && ip netns del "$netns"
  ((made_run_sshd)) && rmdir /run/sshd 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

copy_camera_pictures "$corpus/exif-samples/jpg" "$work/pics" "$files"
cd "$work"
export LC_ALL=C.UTF-8

# A command in the namespace; an array, not a function, so that $! of one started in the
# background is its own pid.
in_netns=(nsenter "--net=/run/netns/$netns")

# The share being measured (slowfs or sshfs) and, for slowfs, its delay.
share=slowfs
slowfs_us=0

mount_share() { # backing folder
  if [[ $share == slowfs ]]; then
    SLOWFS_US=$slowfs_us ./slowfs "$1" mnt -o max_threads=64
  else
    # In the foreground of its own, so that its pid is known; in the namespace, so that its
    # connection goes over the delayed link.
    "${in_netns[@]}" sshfs -f -o "port=2222,IdentityFile=$work/ssh/client_key,BatchMode=yes" \
      -o StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,LogLevel=ERROR \
      "root@127.0.0.1:$work/$1" mnt >"$work/sshfs.log" 2>&1 &
    echo $! >"$work/sshfs.pid"
  fi
  for _ in $(seq 200); do mountpoint -q mnt && return; sleep 0.05; done
  echo "share.sh: $share did not mount" >&2
  [[ $share == sshfs ]] && cat "$work/sshfs.log" >&2
  exit 1
}
unmount_share() {
  fusermount3 -u mnt
  while mountpoint -q mnt; do sleep 0.05; done
  if [[ -s $work/sshfs.pid ]]; then
    local pid
    pid=$(cat "$work/sshfs.pid")
    wait "$pid" 2>/dev/null || true
    while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
    : >"$work/sshfs.pid"
  fi
}

# One timed command on a fresh mount; renaming commands get a fresh copy of the pictures.
# Prints the seconds. The command runs in the mounted folder, its files named dir/*.
run_once() { # renames (0/1), command
  local backing=pics
  if (($1)); then
    rm -rf run && cp -a pics run && sync
    backing=run
  fi
  mount_share "$backing"
  local start end
  start=$(date +%s.%N)
  (cd mnt && bash -c "$2" >/dev/null 2>"$work/err") || {
    echo "share.sh: failed: $2" >&2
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
  for ((r = 0; r < $2; r++)); do t+=("$(run_once "$4" "$5")"); done
  seconds[$share:$3@$1]=$(printf '%s\n' "${t[@]}" | median)
  echo "  $3 at $1 us: ${t[*]} -> ${seconds[$share:$3@$1]}" >&2
}

rows=(ls read1 read16 rename1 exiv2 kalvo_read kalvo_unit kalvo_window kalvo_preview kalvo_undo kalvo_undo_all)
declare -A title=(
  [ls]='`ls -l` of the folder'
  [read1]='stat + open + read 64 KiB + close, one file after the other'
  [read16]='the same, 16 files in flight'
  [rename1]='stat + rename (RENAME_NOREPLACE), one file after the other'
  [exiv2]='exiv2 -pt over every file'
  [kalvo_read]='Kalvo reading every date (`kalvo-renamebench --dry`, listing included)'
  [kalvo_unit]='Kalvo'"'"'s rename run without the window (`kalvo-renamebench`)'
  [kalvo_window]='Kalvo'"'"'s window: list, select all, Start, re-list (`kalvo-windowrun`)'
  [kalvo_preview]='Kalvo'"'"'s window: list, select all, preview complete (`kalvo-windowrun --preview`)'
  [kalvo_undo]='Kalvo'"'"'s undo after that run: Rückgängig until the last file (`kalvo-windowrun --undo`)'
  [kalvo_undo_all]='the same with the re-listing that ends it'
)

# The window's run and then its undo on a fresh copy and mount: prints the undo's seconds until
# its last file and with the re-listing, after checking that it took back every file.
undo_once() {
  rm -rf run && cp -a pics run && sync
  mount_share run
  (cd mnt && "$windowrun" --undo --pause 1.5 . >"$work/undo" 2>"$work/err") || {
    echo "share.sh: failed: kalvo-windowrun --undo" >&2
    cat "$work/err" >&2
    unmount_share
    exit 1
  }
  unmount_share
  awk -v files="$files" '/^took back/ {
    if ($3 != files) { print "took back " $3 " of " files > "/dev/stderr"; exit 1 }
    sub(/^\(/, "", $8); print $8, $6 }' "$work/undo"
}
measure_undo() { # delay, runs
  local last=() all=() line
  for ((r = 0; r < $2; r++)); do
    line=$(undo_once)
    last+=("${line% *}")
    all+=("${line#* }")
  done
  seconds[$share:kalvo_undo@$1]=$(printf '%s\n' "${last[@]}" | median)
  seconds[$share:kalvo_undo_all@$1]=$(printf '%s\n' "${all[@]}" | median)
  echo "  kalvo_undo at $1 us: ${last[*]} -> ${seconds[$share:kalvo_undo@$1]}" \
    "(with the re-listing: ${all[*]})" >&2
}
measure_all() { # delay, runs
  measure "$1" "$2" ls 0 "ls -l . | wc -l"
  measure "$1" "$2" read1 0 "$floor_read *"
  measure "$1" "$2" read16 0 "$floor_read --in-flight 16 *"
  measure "$1" "$2" rename1 1 "$floor_rename ."
  measure "$1" "$2" exiv2 0 "exiv2 -pt * | wc -l"
  measure "$1" "$2" kalvo_read 0 "$renamebench . --dry"
  measure "$1" "$2" kalvo_unit 1 "$renamebench ."
  measure "$1" "$2" kalvo_window 1 "$windowrun ."
  measure "$1" "$2" kalvo_preview 0 "$windowrun --preview ."
  # The last run's own figures: when the rows were listed and the first names shown.
  sed -n 's/^listed/  preview of the last run: listed/p' "$work/err" >&2
  measure_undo "$1" "$2"
}

# A check that each Kalvo tool and the rename floor do the whole job on the share before it is
# timed.
check_tools() {
  mount_share pics
  local named renamed
  named=$(cd mnt && "$renamebench" . --dry)
  unmount_share
  [[ $named -eq $files ]] || { echo "kalvo-renamebench --dry named $named of $files" >&2; exit 1; }
  for tool in "$renamebench" "$windowrun" "$floor_rename"; do
    rm -rf run && cp -a pics run
    mount_share run
    renamed=$(cd mnt && "$tool" .)
    unmount_share
    [[ $renamed -eq $files ]] ||
      { echo "$(basename "$tool") renamed $renamed of $files on $share" >&2; exit 1; }
  done
}

ratio() { awk "BEGIN { printf \"%.2f\", $1 }"; }
print_ratios() { # delay, label
  local w=${seconds[$share:kalvo_window@$1]}
  echo
  echo "At $2: window / (ls -l + stat+rename) = $(ratio "$w / (${seconds[$share:ls@$1]} + ${seconds[$share:rename1@$1]})")," \
    "window / exiv2 -pt = $(ratio "$w / ${seconds[$share:exiv2@$1]}")," \
    "reading / 16-in-flight floor = $(ratio "${seconds[$share:kalvo_read@$1]} / ${seconds[$share:read16@$1]}")," \
    "preview / (ls -l + 16-in-flight floor) = $(ratio "${seconds[$share:kalvo_preview@$1]} / (${seconds[$share:ls@$1]} + ${seconds[$share:read16@$1]})")," \
    "undo / stat+rename = $(ratio "${seconds[$share:kalvo_undo@$1]} / ${seconds[$share:rename1@$1]}")"
}

# --- slowfs --------------------------------------------------------------------------------
if wants slowfs; then
  share=slowfs
  cc -O2 -o slowfs "$shared/tools/slowfs.c" $(pkg-config --cflags --libs fuse3)
  check_tools
  for delay in 500 2000; do
    runs=$((delay == 500 ? 3 : 1))
    echo "At $delay us per request, $runs run(s) each:" >&2
    slowfs_us=$delay
    measure_all "$delay" "$runs"
  done

  echo
  echo "$files camera pictures on slowfs, a fresh mount per run (seconds; 500 us: median of 3)"
  echo
  echo "| what | 500 us | 2,000 us |"
  echo "|---|---:|---:|"
  for key in "${rows[@]}"; do
    printf '| %s | %.2f | %.2f |\n' "${title[$key]}" "${seconds[slowfs:$key@500]}" \
      "${seconds[slowfs:$key@2000]}"
  done
  for us in 500 2000; do print_ratios "$us" "$us us"; done
fi

# --- sshfs over a delayed loopback link ----------------------------------------------------
# Holds every packet of the namespace's loopback ONE_WAY_US (0: none), on real-time priority so
# that a busy machine stretches the delay less; ping_ms is then ping's mean round trip.
nfq_pid=
ping_ms=
stop_delay() { # and say how late nfq-delay let the packets go
  [[ -n $nfq_pid ]] || return 0
  kill "$nfq_pid" && wait "$nfq_pid" || true
  nfq_pid=
  sed -n 's/^nfq-delay at exit: /  nfq-delay: /p' "$work/nfq-delay.log" >&2
}
set_delay() { # one way, us
  stop_delay
  NFQ_FIFO=1 "${in_netns[@]}" ./nfq-delay 0 "$1" >/dev/null 2>"$work/nfq-delay.log" &
  nfq_pid=$!
  pids+=("$nfq_pid")
  sleep 0.2
  kill -0 "$nfq_pid" 2>/dev/null ||
    { echo "share.sh: nfq-delay did not start" >&2; cat "$work/nfq-delay.log" >&2; exit 1; }
  "${in_netns[@]}" iptables -C OUTPUT -o lo -j NFQUEUE --queue-num 0 2>/dev/null ||
    "${in_netns[@]}" iptables -A OUTPUT -o lo -j NFQUEUE --queue-num 0
  ping_ms=$("${in_netns[@]}" ping -q -c 200 -i 0.005 127.0.0.1 | awk -F/ '/^rtt/ { print $5 }')
}

if wants sshfs; then
  share=sshfs
  cc -O2 -o nfq-delay "$shared/tools/nfq-delay.c" $(pkg-config --cflags --libs libnetfilter_queue) \
    -lnfnetlink
  ip netns add "$netns"
  "${in_netns[@]}" ip link set lo up

  mkdir ssh
  ssh-keygen -q -t ed25519 -N '' -f ssh/host_key
  ssh-keygen -q -t ed25519 -N '' -f ssh/client_key
  cp ssh/client_key.pub ssh/authorized_keys
  cat >ssh/sshd_config <<EOF
Port 2222
ListenAddress 127.0.0.1
HostKey $work/ssh/host_key
AuthorizedKeysFile $work/ssh/authorized_keys
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
PidFile none
Subsystem sftp /usr/lib/openssh/sftp-server
EOF
  # sshd's privilege separation wants the folder.
  [[ -d /run/sshd ]] || { mkdir -p /run/sshd && made_run_sshd=1; }
  set_delay 0
  "${in_netns[@]}" /usr/sbin/sshd -f "$work/ssh/sshd_config" -D -e >/dev/null 2>"$work/sshd.log" &
  pids+=("$!")
  for _ in $(seq 100); do
    "${in_netns[@]}" ss -Hltn 'sport = :2222' | grep -q . && break
    sleep 0.05
  done

  check_tools
  declare -A ping_at
  delays=(190 900)
  for delay in "${delays[@]}"; do
    set_delay "$delay"
    ping_at[$delay]=$ping_ms
    echo "On sshfs at $delay us one way (ping $ping_ms ms round trip), 3 runs each:" >&2
    measure_all "$delay" 3
  done
  stop_delay

  echo
  echo "$files camera pictures on sshfs (OpenSSH's sftp-server, loopback delayed), a fresh mount" \
    "per run (seconds, medians of 3)"
  echo
  echo "| what | ${delays[0]} us one way (${ping_at[${delays[0]}]} ms ping) |" \
    "${delays[1]} us one way (${ping_at[${delays[1]}]} ms ping) |"
  echo "|---|---:|---:|"
  title[rename1]='stat + rename through the fallback (link + unlink), one file after the other'
  for key in "${rows[@]}"; do
    printf '| %s | %.2f | %.2f |\n' "${title[$key]}" "${seconds[sshfs:$key@${delays[0]}]}" \
      "${seconds[sshfs:$key@${delays[1]}]}"
  done
  for us in "${delays[@]}"; do print_ratios "$us" "$us us one way (target: the first at most 1.0)"; done
fi

# --- A cold local disk ---------------------------------------------------------------------
if wants cold; then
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
fi
