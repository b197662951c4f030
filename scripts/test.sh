#!/usr/bin/env bash
# Sets up the machine, builds everything (Release, in build/, tests on) and runs all tests.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMURKHOLD_TESTS=ON
cmake --build build -j"$(nproc)"
# A build that finds no test is broken, not green.
ctest --test-dir build --output-on-failure --no-tests=error -j"$(nproc)"
