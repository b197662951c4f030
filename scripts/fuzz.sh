#!/usr/bin/env bash
# Fuzzes the save loader and the settings loader for a bounded time each (default 30 s; the first
# argument sets it). With clang it builds them for libFuzzer with AddressSanitizer and UBSan in
# build-fuzz/; without clang it runs the seeded mutation loop of the sanitizer build (build-asan/),
# which .ci/run builds first. A crash, a hang over 10 s or one allocation over 64 MB fails the run.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
repo="$PWD"
seconds="${1:-30}"
targets=(save_loader_fuzz:fuzz/corpus/save settings_loader_fuzz:fuzz/corpus/settings)
work="$(mktemp -d "${TMPDIR:-/tmp}/murkhold-fuzz.XXXXXX")"
trap 'rm -rf "$work"' EXIT

log() { echo "fuzz: $*"; }

if command -v clang++ >/dev/null 2>&1 &&
    cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$work/configure.log" 2>&1 &&
    cmake --build build-fuzz -j"$(nproc)" >"$work/build.log" 2>&1; then
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
    for entry in "${targets[@]}"; do
        name="${entry%%:*}" seeds="${entry#*:}"
        mkdir -p "$work/$name"
        log "$name: libFuzzer for $seconds s"
        # New inputs go to the scratch folder; the seeds in the repository stay as they are.
        (cd "$work" && "$repo/build-fuzz/$name" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
            -malloc_limit_mb=64 -rss_limit_mb=2048 -print_final_stats=1 "$work/$name" "$repo/$seeds" \
            >"$work/$name.log" 2>&1) || {
            tail -n 60 "$work/$name.log"
            log "$name: FAILED (the input that failed is kept in $work, shown above)"
            trap - EXIT
            exit 1
        }
        grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/$name.log" | sed "s/^/fuzz: $name: /"
    done
else
    [ -x build-asan/fuzz/save_loader_fuzz ] || {
        log "no clang++ (see $work/*.log) and no build-asan/fuzz; build the sanitizer build first"
        exit 1
    }
    log "clang++ is missing: the seeded mutation loop of build-asan/ runs instead"
    for entry in "${targets[@]}"; do
        name="${entry%%:*}" seeds="${entry#*:}"
        timeout -k 5 $((seconds + 60)) "build-asan/fuzz/$name" -max_total_time="$seconds" -seed="$RANDOM" "$seeds"
    done
fi
log "no fault"
