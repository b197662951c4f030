#!/usr/bin/env bash
# Sets up the machine, builds the game (Release, in build/) and starts it with the given arguments.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build --target murkhold -j"$(nproc)"
exec build/murkhold "$@"
