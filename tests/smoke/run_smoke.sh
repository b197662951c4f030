#!/usr/bin/env bash
# Smoke test: the real program plays the developer test scene for 90 frames, writes a
# screenshot, and the screenshot must show something.
# Usage: tests/smoke/run_smoke.sh <murkhold binary> <out dir>
set -uo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 <murkhold binary> <out dir>" >&2
    exit 2
fi
program=$1
out=$2
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

fail() {
    echo "smoke: FAIL: $*" >&2
    exit 1
}

[ -x "$program" ] || fail "$program is not an executable program"
command -v node >/dev/null 2>&1 || fail "node is not installed (run scripts/setup.sh)"
mkdir -p "$out" || fail "cannot create $out"
shot="$out/smoke.bmp"

data="$(mktemp -d "${TMPDIR:-/tmp}/murkhold-smoke.XXXXXX")" || fail "cannot create a temporary data folder"
trap 'rm -rf "$data"' EXIT

export MURKHOLD_DATA_DIR="$data"
export SDL_AUDIODRIVER=dummy
# SDL's software renderer: the same pixels on every machine, and no GL driver whose own
# leaks the sanitizer build would report.
export SDL_RENDER_DRIVER="${SDL_RENDER_DRIVER:-software}"
export SDL_FRAMEBUFFER_ACCELERATION="${SDL_FRAMEBUFFER_ACCELERATION:-0}"
export LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

args=(--frames 90 --screenshot "$shot" --scene 100)

# Runs the program once; its output goes to <out>/<label>.log and is shown.
attempt() {
    local label=$1
    shift
    rm -f "$shot"
    echo "smoke: running under $label: $*"
    "$@" >"$out/$label.log" 2>&1
    local rc=$?
    tail -n 80 "$out/$label.log"
    echo "smoke: $label run exited with $rc"
    return $rc
}

# A crash, a sanitizer report or a hang is a real fault; no other display would mend it.
real_fault() {
    local rc=$1 log=$2
    [ "$rc" -ge 124 ] || grep -qE 'Sanitizer|runtime error:' "$log"
}

attempt offscreen env SDL_VIDEODRIVER=offscreen timeout -k 10 180 "$program" "${args[@]}"
rc=$?
if [ $rc -ne 0 ] || [ ! -s "$shot" ]; then
    real_fault "$rc" "$out/offscreen.log" && fail "the program failed under the offscreen video driver (exit $rc); see $out/offscreen.log"
    command -v xvfb-run >/dev/null 2>&1 || fail "no window under the offscreen video driver, and xvfb-run is not installed"
    echo "smoke: no screenshot under the offscreen video driver; trying a virtual X display"
    attempt xvfb xvfb-run -a -s "-screen 0 1920x1080x24" \
        env SDL_VIDEODRIVER=x11 timeout -k 10 180 "$program" "${args[@]}"
    rc=$?
    [ $rc -eq 0 ] || fail "the program failed under Xvfb too (exit $rc); see $out/xvfb.log"
fi
[ -s "$shot" ] || fail "the program exited cleanly but wrote no screenshot to $shot"

node "$here/check_image.mjs" "$shot" || fail "the screenshot $shot looks blank"
echo "smoke: PASS"
