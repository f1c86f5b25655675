#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Runs the number-text fuzzer: tools/fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${2:-600}
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp tests/fuzz/seeds/* "$corpus"/
"$build/tests/fuzz/tavimo_number_text_fuzzer" -max_total_time="$seconds" -max_len=300 \
    -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
