#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuzz/run.sh SECONDS [TARGET...]: builds every fuzz target with clang, then runs each (or those
# named) for SECONDS seconds, one after the other. Exits non-zero on any crash, leak, sanitizer
# report, out-of-memory or input slower than one second; prints one line per target.
#
# Corpora grow in build-fuzz/corpus/TARGET across runs (never committed); seeds are made afresh
# from the test builders and ../shared/corpus. Findings land in build-fuzz/findings/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: fuzz/run.sh SECONDS [TARGET...]}
shift
build=${KALVO_FUZZ_BUILD:-$top/build-fuzz}
corpus_dir=${KALVO_CORPUS_DIR:-$top/../shared/corpus}
pictures=$corpus_dir/exif-samples
formats=$corpus_dir/formats
older=$corpus_dir/older
camcorder=$corpus_dir/camcorder

all=(fuzz_jpeg fuzz_tiff fuzz_directory fuzz_maker_directory fuzz_value_text fuzz_integer
     fuzz_new_name fuzz_name_date fuzz_iso_media fuzz_raw_tiff fuzz_raf fuzz_png fuzz_webp
     fuzz_inflate fuzz_avi fuzz_crw fuzz_psd fuzz_mrw fuzz_jxl fuzz_avchd fuzz_dv fuzz_xmp
     fuzz_iptc fuzz_takeout)
targets=("$@")
((${#targets[@]})) || targets=("${all[@]}")

cmake -S "$top/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build "$build" >/dev/null

# Each run makes its own seeds, so two runs of different targets may share the build.
seeds=$(mktemp -d "$build/seeds.XXXXXX")
trap 'rm -rf "$seeds"' EXIT
"$build/make_seeds" "$seeds" "$pictures" "$formats" "$older" "$camcorder" >/dev/null
mkdir -p "$build/findings" "$build/logs"

# A reading may take a few milliseconds; one second, sanitizers and all, is a hang. No input of
# at most 64 KiB may need a single allocation of 32 MiB.
fuzz_options=(-timeout=1 -malloc_limit_mb=32 -rss_limit_mb=2048 -dict="$top/fuzz/kalvo.dict"
              -print_final_stats=1 -max_len=70000)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

failed=0
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  log=$build/logs/$target.log
  mkdir -p "$corpus" "$seeds/$target"
  status=ok
  if ! "$build/$target" "${fuzz_options[@]}" -max_total_time="$seconds" \
      -artifact_prefix="$build/findings/$target-" "$corpus" "$seeds/$target" >"$log" 2>&1; then
    status=FAILED
  fi
  # A sanitizer that reports without stopping the run still fails it.
  if grep -qE 'runtime error:|ERROR: (Address|Leak|UndefinedBehavior)Sanitizer' "$log"; then
    status=FAILED
  fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([0-9]*\/[0-9]*[A-Za-z]*\).*/\1/p' <<<"$last")
  printf '%-22s %-6s executions %-9s in %ss  coverage %s edges / %s features  corpus %s  peak %s MB\n' \
    "$target" "$status" "${execs:-?}" "$seconds" "${cov:-?}" "${ft:-?}" "${corp:-?}" "${rss:-?}"
  if [[ $status != ok ]]; then
    failed=1
    grep -E 'ERROR|runtime error|SUMMARY|Test unit written' "$log" | head -5 | sed 's/^/    /'
  fi
done
exit $failed
