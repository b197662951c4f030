#!/usr/bin/env bash
# Installs what building, playing and testing Murkhold needs: Debian packages, then the icon
# packages from package-lock.json. Does nothing (quickly) when everything is already there.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

# clang and its runtime libraries build the fuzz targets for libFuzzer (scripts/fuzz.sh).
DEBIAN_PACKAGES=(
    build-essential cmake pkg-config
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
    nlohmann-json3-dev libutfcpp-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-noto-core fonts-noto-cjk
    xvfb xauth clang-format
    clang libclang-rt-dev
)

log() { echo "setup: $*"; }

# Runs a command as root: directly when we are root, else through sudo.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        log "need root rights to run '$*', and sudo is not installed" >&2
        exit 1
    fi
}

# ---- Debian packages ---------------------------------------------------------------------------
missing=()
installed="$(dpkg-query -W -f='${Package} ${Status}\n' "${DEBIAN_PACKAGES[@]}" 2>/dev/null || true)"
for package in "${DEBIAN_PACKAGES[@]}"; do
    if ! grep -qx "${package} install ok installed" <<<"$installed"; then
        missing+=("$package")
    fi
done
if ! command -v node >/dev/null 2>&1; then
    missing+=(nodejs npm)
elif ! command -v npm >/dev/null 2>&1; then
    missing+=(npm)
fi

if [ ${#missing[@]} -gt 0 ]; then
    log "installing Debian packages: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
    debian_note="installed ${#missing[@]} Debian packages"
else
    debian_note="all ${#DEBIAN_PACKAGES[@]} Debian packages present"
fi

# ---- npm packages ------------------------------------------------------------------------------
# node_modules/.murkhold-lock remembers the lock file it was installed from.
lock_hash="$(sha256sum package.json package-lock.json | sha256sum | cut -d' ' -f1)"
lock_mark="node_modules/.murkhold-lock"
if [ -d node_modules ] && [ "$(cat "$lock_mark" 2>/dev/null || true)" = "$lock_hash" ]; then
    npm_note="npm packages up to date"
else
    log "installing npm packages from package-lock.json"
    npm ci --no-audit --no-fund --loglevel=error
    echo "$lock_hash" >"$lock_mark"
    npm_note="npm packages installed"
fi

if [ ${#missing[@]} -eq 0 ] && [ "$npm_note" = "npm packages up to date" ]; then
    log "nothing was missing ($debian_note, node $(node --version), $npm_note)"
else
    log "done ($debian_note, node $(node --version), $npm_note)"
fi
