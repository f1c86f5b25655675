#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Every file of the source tree names its copyright and licence (reuse lint).
# In a git checkout reuse lints the tracked and untracked files and leaves out
# what git ignores; elsewhere (a source release, a copied tree) it would lint
# the build folders too, so it lints a copy of the tree without them.
#   licence_check.sh REUSE SOURCE_DIR BUILD_DIR
set -euo pipefail
reuse=$1 source=$(cd "$2" && pwd) build=$(cd "$3" && pwd)
top=$(git -C "$source" rev-parse --show-toplevel 2>/dev/null || true)
if [ "$top" = "$source" ]; then
  exec "$reuse" --root "$source" lint
fi
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
# The same folders that .gitignore names, and the build folder wherever it is.
tar -C "$source" --exclude='./build*' --exclude='./crash-*' --exclude='./leak-*' --exclude='./timeout-*' \
    --exclude='./node_modules' \
    --exclude="./${build#"$source"/}" -cf - . | tar -C "$copy" -xf -
"$reuse" --root "$copy" lint
