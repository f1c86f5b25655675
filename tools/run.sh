#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Sets up, builds and starts the program; builds tavimo-convert beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target tavimo tavimo-convert
exec build/app/tavimo
