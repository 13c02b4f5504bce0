#!/usr/bin/env bash
# Builds the sanitizer test build and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh --tests
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVIK_SANITIZE=ON -DORVIK_TESTS=ON
cmake --build build/test
ctest --test-dir build/test --output-on-failure -j"$(nproc)" "$@"
