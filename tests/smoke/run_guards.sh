#!/usr/bin/env bash
# The real program's start-up guards: a second copy on a data folder that another process holds exits
# with code 3 and a clear message without touching the save, and a program without its content folder
# beside it says so and exits instead of reading the source tree it was built from.
# Usage: tests/smoke/run_guards.sh <murkhold binary>
set -uo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 <murkhold binary>" >&2
    exit 2
fi
program=$1
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

fail() {
    echo "guards: FAIL: $*" >&2
    exit 1
}

command -v flock >/dev/null 2>&1 || fail "flock (util-linux) is not installed"
work="$(mktemp -d "${TMPDIR:-/tmp}/murkhold-guards.XXXXXX")" || fail "cannot create a temporary folder"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# ---- A second copy ------------------------------------------------------------------------------
data="$work/data"
mkdir -p "$data"
printf 'a save the second copy must not touch' >"$data/Murkhold.txt"
cp -p "$data/Murkhold.txt" "$work/save-before"
: >"$data/Murkhold.lock"
before="$(ls -lA --time-style=+%s.%N "$data")"
# flock holds the folder's lock, as a running copy of the game does, while the program starts.
MURKHOLD_DATA_DIR="$data" timeout -k 5 60 flock -x "$data/Murkhold.lock" "$program" --frames 1 \
    >"$work/second.log" 2>&1
rc=$?
cat "$work/second.log"
[ $rc -eq 3 ] || fail "a second copy exited with $rc, not 3"
grep -q "Murkhold is already running with the data folder $data" "$work/second.log" ||
    fail "a second copy did not say that the game is already running"
cmp -s "$data/Murkhold.txt" "$work/save-before" || fail "a second copy changed the save"
[ "$(ls -lA --time-style=+%s.%N "$data")" = "$before" ] || fail "a second copy changed the data folder"

# ---- No content folder beside the program -------------------------------------------------------
mkdir -p "$work/bare"
ln "$program" "$work/bare/murkhold" 2>/dev/null || cp "$program" "$work/bare/murkhold" ||
    fail "cannot place a copy of the program"
MURKHOLD_DATA_DIR="$work/bare-data" timeout -k 5 60 "$work/bare/murkhold" --frames 1 >"$work/bare.log" 2>&1
rc=$?
cat "$work/bare.log"
[ $rc -eq 1 ] || fail "without content the program exited with $rc, not 1"
grep -q "the game's content folder is missing: it belongs at $work/bare/content" "$work/bare.log" ||
    fail "without content the program did not say where its content belongs"
[ ! -e "$work/bare-data/Murkhold.txt" ] || fail "without content the program still wrote a save"
echo "guards: PASS"
