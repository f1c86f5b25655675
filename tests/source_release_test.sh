#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# The source release: cpack makes one tavimo-<version>.tar.xz, the same bytes
# at every run (names sorted, every time SOURCE_DATE_EPOCH or the version's
# release date, owner 0), holding the files of the checked-out commit and a
# MANIFEST of them. A clone whose work tree differs from the commit gets a
# warning and the same release; the unpacked release, with files of others
# added, releases itself again byte for byte, and refuses without its
# MANIFEST. Then the release configures, builds and passes its tests (but the
# window tests) in a folder outside the checkout.
#   source_release_test.sh BUILD_DIR SOURCE_DIR VERSION [CMAKE_OPTION...]
set -euo pipefail
build=$1 source=$(cd "$2" && pwd) version=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=tavimo-$version

release() {  # CPackSourceConfig.cmake output-folder; the tarball must be $name.tar.xz
  cpack --config "$1" -B "$2" >"$2.log" 2>&1 || { cat "$2.log"; exit 1; }
  local made
  made=$(cd "$2" && ls -- *.tar* *.zip *.tgz 2>/dev/null || true)
  [ "$made" = "$name.tar.xz" ] || { echo "cpack made '$made', not $name.tar.xz"; exit 1; }
}
same() {  # tarball what: the first release and this one must be the same file
  cmp -s "$tarball" "$1" || { echo "$2 differs from the first release"; exit 1; }
}

release "$build/CPackSourceConfig.cmake" "$work/package"
tarball=$work/package/$name.tar.xz
sleep 1
release "$build/CPackSourceConfig.cmake" "$work/package-again"
same "$work/package-again/$name.tar.xz" "a release made a second later"

release_date=$(sed -nE "s/^## \[${version//./\\.}\] - ([0-9]{4}-[0-9]{2}-[0-9]{2})\$/\1/p" "$source/CHANGELOG.md")
epoch=${SOURCE_DATE_EPOCH:-$(date -u -d "$release_date" +%s)}
python3 - "$tarball" "$name" "$epoch" <<'EOF' || exit 1
import sys, tarfile
tarball, name, epoch = sys.argv[1], sys.argv[2], int(sys.argv[3])
members = tarfile.open(tarball).getmembers()
faults = [f"{m.name}: owner {m.uid}/{m.gid}" for m in members if (m.uid, m.gid) != (0, 0)]
faults += [f"{m.name}: time {m.mtime}, not {epoch}" for m in members if m.mtime != epoch]
faults += [f"{m.name}: mode {m.mode:o}" for m in members if m.mode not in (0o644, 0o755)]
faults += [f"{m.name}: outside {name}/" for m in members if m.name != name and not m.name.startswith(name + "/")]
# Each folder's entries by name, a folder's own entries before its next sibling.
paths = [m.name.split("/") for m in members]
faults += [f"{'/'.join(b)} after {'/'.join(a)}" for a, b in zip(paths, paths[1:]) if b < a]
print("\n".join(faults))
sys.exit(1 if faults else 0)
EOF

tar -tJf "$tarball" | grep -v '/$' | sed "s|^$name/||" | LC_ALL=C sort >"$work/entries"
tar -xOJf "$tarball" "$name/MANIFEST" | grep -v '^#' | LC_ALL=C sort >"$work/manifest"
grep -vx MANIFEST "$work/entries" | diff "$work/manifest" - ||
  { echo "MANIFEST differs from the released files (< listed, > released)"; exit 1; }
prefix=$(git -C "$source" rev-parse --show-prefix 2>/dev/null) &&
  git -C "$source" cat-file -e "HEAD:${prefix}CMakeLists.txt" 2>/dev/null && checkout=yes || checkout=no
if [ $checkout = yes ]; then
  git -C "$source" -c core.quotePath=false ls-tree -r --name-only "HEAD:$prefix" | { cat; echo MANIFEST; } |
    LC_ALL=C sort | diff - "$work/entries" ||
    { echo "the release differs from the committed files and MANIFEST (< committed, > released)"; exit 1; }
  # A work tree with an edited and an untracked file: a warning that names
  # both, and the commit's release.
  commit=$(git -C "$source" rev-parse HEAD)
  git clone -q --no-local --no-checkout "$(git -C "$source" rev-parse --show-toplevel)" "$work/clone"
  git -C "$work/clone" checkout -q --detach "$commit"
  echo "an edit not committed" >>"$work/clone/${prefix}README.md"
  echo "notes" >"$work/clone/${prefix}notes.txt"
  cmake -S "$work/clone/$prefix" -B "$work/clone-build" "$@" -DBUILD_TESTING=OFF >"$work/clone-configure.log" 2>&1 ||
    { cat "$work/clone-configure.log"; exit 1; }
  release "$work/clone-build/CPackSourceConfig.cmake" "$work/package-edited"
  for expected in "differs from commit ${commit:0:12}" " M ${prefix}README.md" "?? ${prefix}notes.txt"; do
    grep -qF -- "$expected" "$work/package-edited.log" ||
      { cat "$work/package-edited.log"; echo "cpack did not warn \"$expected\""; exit 1; }
  done
  same "$work/package-edited/$name.tar.xz" "the release of a work tree with uncommitted changes"
else
  echo "not a git checkout: the released files are those MANIFEST lists"
fi

tar -C "$work" -xJf "$tarball"
cmake -S "$work/tavimo-$version" -B "$work/build" "$@" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; exit 1; }
# The unpacked release, with files of others beside its own, releases itself
# again; without its MANIFEST it cannot tell its files and refuses.
unpacked=$work/$name
mkdir "$unpacked/out"
touch "$unpacked/out/junk.o" "$unpacked/notes.txt"
release "$work/build/CPackSourceConfig.cmake" "$work/package-unpacked"
same "$work/package-unpacked/$name.tar.xz" "the release of the unpacked release"
mv "$unpacked/MANIFEST" "$work/MANIFEST"
if cpack --config "$work/build/CPackSourceConfig.cmake" -B "$work/package-no-manifest" >"$work/no-manifest.log" 2>&1 ||
   ! grep -q "no MANIFEST" "$work/no-manifest.log"; then
  cat "$work/no-manifest.log"; echo "cpack did not refuse a tree that is neither a checkout nor a release"; exit 1
fi
mv "$work/MANIFEST" "$unpacked/MANIFEST"
rm -r "$unpacked/out" "$unpacked/notes.txt"

cmake --build "$work/build" -j "$(nproc)" >"$work/build.log" 2>&1 || { tail -n 50 "$work/build.log"; exit 1; }
# The release's run gets an X server of its own, beside the checkout's.
if [ -n "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  source "$(dirname "$0")/../tools/x_server.sh"
  x_server_start Xvfb -screen 0 1280x1024x24 -nolisten tcp -noreset
  xvfb=$X_SERVER_PID
  trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
  export DISPLAY=$X_SERVER_DISPLAY
fi
# Not this test again, nor the two package builds of the reproducibility test,
# nor the window tests (label gui): they run on the same files in the
# checkout's own run, and side by side with it their timing would suffer.
ctest --test-dir "$work/build" -j "$(nproc)" --output-on-failure -E '^(source_release|debian_package)' -LE gui \
  | tee "$work/ctest.log" | grep -E '(Failed|Skipped|Timeout|tests passed)' || true
grep -qE '^100% tests passed' "$work/ctest.log" || exit 1
# With a display every test runs; a skipped one lacked something.
if [ -n "${DISPLAY:-}" ] && grep -q '(Skipped)' "$work/ctest.log"; then echo "tests were skipped"; exit 1; fi
echo "$(grep -E '^100% tests passed' "$work/ctest.log")"
echo "$name.tar.xz: $(wc -l <"$work/entries") files, the same bytes at each release; configured, built and tested outside the checkout"
