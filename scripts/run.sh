#!/usr/bin/env bash
# Builds the release configuration and starts the environment; arguments are passed on to it
# (for example a diagram file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVR_TESTS=OFF
cmake --build "$build"
# The uploader stub goes beside the program, where "make-sfx" takes it from.
cmake --build "$build" --target kxsfx
# The bus monitor too: the environment starts it from its own folder.
cmake --build "$build" --target kcm

# The environment, with a diagram file to open when one is given.
exec "$build/kavrilab/kavrilab" "$@"
