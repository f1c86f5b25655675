#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Sets up (emscripten, node, chromium and the tests' npm packages), builds the
# browser edition into build-web/ (the CMake build in build-wasm/) and serves
# it on http://127.0.0.1:8080 until Ctrl+C.
#   bash tools/web.sh [--build-only]
# build-web/ is the whole page: any static web server can serve that folder.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=yes
case "${1:-}" in
  "") ;;
  --build-only) serve=no ;;
  *) echo "usage: bash tools/web.sh [--build-only]" >&2; exit 2 ;;
esac
bash tools/setup.sh web

# Debian's node-acorn, which emscripten's JS optimiser needs, lies where only
# Debian's own node looks.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# emcmake's way, with an emulator that today's node takes: tavimo-convert's
# own table runs under node too.
cmake -S . -B build-wasm -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
      -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
      -DCMAKE_BUILD_TYPE=Release -DTAVIMO_SOFTWARE_EXTENDED=ON -DTAVIMO_BUILD_APP=OFF -DTAVIMO_REQUIRE_ALL_TESTS=ON \
      -DTAVIMO_WEB_SITE_DIR="$PWD/build-web" -DTAVIMO_NATIVE_CONVERT="$PWD/build/cli/tavimo-convert" >/dev/null
cmake --build build-wasm -j "$(nproc)"
[ "$serve" = yes ] || exit 0
exec node web/serve.mjs build-web 8080
