#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Runs the README's commands as a newcomer would, on a minimal Debian 12 root:
# debootstrap's minbase plus git (and sudo), built once and cached under
# ~/.cache/tavimo/, unpacked afresh for every run. In it, a git clone of the
# current commit; then
#   1. the run command, whose window "Tavimo" must appear on an X server whose
#      socket is in the root;
#   2. the test command, which must end with 0 failed (the source release is
#      one of its tests: unpacked, configured, built and tested on its own);
#   3. the run command again, on the X server the test command installed.
# Set-up steps have the network; the builds and tests run in a network
# namespace of their own, so their X servers cannot meet the host's.
#
#   bash tools/clean-root-test.sh [--user] [--keep]
#     --user  runs the commands as a normal user with sudo, not as root
#     --keep  leaves the root in place for a look afterwards
# Needs root (asks sudo otherwise) and a few minutes. Prints one summary line.
set -euo pipefail
cd "$(dirname "$0")/.."
source_tree=$(pwd)

as_user=no
keep=no
for argument in "$@"; do
  case $argument in
    --user) as_user=yes ;;
    --keep) keep=yes ;;
    *) echo "usage: bash tools/clean-root-test.sh [--user] [--keep]" >&2; exit 2 ;;
  esac
done

cache=${TAVIMO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tavimo}
if [ "$(id -u)" -ne 0 ]; then
  exec sudo TAVIMO_CACHE="$cache" bash "$0" "$@"
fi

for tool in debootstrap unshare chroot; do
  command -v "$tool" >/dev/null && continue
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap util-linux coreutils >/dev/null
  break
done
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null && continue
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xauth xdotool >/dev/null
  break
done

commit=$(git rev-parse HEAD)
[ -z "$(git status --porcelain --untracked-files=no)" ] ||
  echo "note: the work tree has uncommitted changes; the root gets commit ${commit:0:12} without them"

mkdir -p "$cache"
base=$cache/debian12-minbase-v2.tar
logs=$cache/clean-root-logs
mkdir -p "$logs"
rm -f "$logs"/*.log

# The machine's own Debian sources (deb822 or one-line), for the root too.
apt_sources() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -e "$file" ] && grep -q 'debian' "$file" && cat "$file" && echo
  done
  [ -e /etc/apt/sources.list ] && grep -E '^deb .*debian' /etc/apt/sources.list || true
}
mirror=$(apt_sources | awk '/^URIs:/ && $2 !~ /security/ { print $2; exit } /^deb / && $2 !~ /security/ { print $2; exit }')
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian

started=$(date +%s)
if [ ! -s "$base" ]; then
  echo "== building the minimal Debian 12 root (once; cached in $base)"
  staging=$(mktemp -d /var/tmp/tavimo-debootstrap.XXXXXX)
  debootstrap --variant=minbase --include=git,ca-certificates,sudo bookworm "$staging" "$mirror" \
    >"$logs/debootstrap.log" 2>&1 || { echo "debootstrap failed: $logs/debootstrap.log" >&2; exit 1; }
  rm -f "$staging"/etc/apt/sources.list
  apt_sources >"$staging/etc/apt/sources.list.d/debian.sources"
  # The machine's answers on how old its mirror's lists may be.
  apt-config dump | grep -E '^Acquire::Check-(Valid-Until|Date) ' >"$staging/etc/apt/apt.conf.d/50mirror" || true
  # A newcomer's machine has no package lists yet and no downloaded packages.
  find "$staging"/var/lib/apt/lists "$staging"/var/cache/apt/archives -maxdepth 1 -type f -delete
  tar -C "$staging" -cf "$base.part" . && mv "$base.part" "$base"
  rm -rf "$staging"
fi

root=$(mktemp -d /var/tmp/tavimo-clean-root.XXXXXX)
cleanup() {
  if [ "$keep" = yes ]; then echo "the root stays in $root"; else rm -rf "$root"; fi
}
trap cleanup EXIT
tar -C "$root" -xf "$base"
chmod 755 "$root"  # mktemp made it the owner's alone: it is the root's "/"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
# The certificate authorities the host's administrator added (a network
# behind a TLS-inspecting proxy has one) are the root's too: npm fetches the
# browser tests' packages over TLS. Node takes them from NODE_EXTRA_CA_CERTS.
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
  chroot "$root" update-ca-certificates >/dev/null 2>&1
fi

if [ "$as_user" = yes ]; then
  home=/home/newcomer
  chroot "$root" useradd --create-home --shell /bin/bash newcomer
  echo 'newcomer ALL=(ALL) NOPASSWD: ALL' >"$root/etc/sudoers.d/newcomer"
  chmod 440 "$root/etc/sudoers.d/newcomer"
  who=(runuser -u newcomer --)
else
  home=/root
  who=()
fi
checkout=$home/tavimo
git clone -q --no-local "$source_tree" "$root$checkout"
git -C "$root$checkout" checkout -q --detach "$commit"
[ "$as_user" = no ] || chroot "$root" chown -R newcomer: "$checkout"

# Runs a command in the root as the newcomer, in a mount namespace of its own
# and, with --net, in a network namespace of its own with the loopback up.
in_root() {  # [--net] command...
  local net=()
  if [ "$1" = --net ]; then net=(--net); shift; fi
  unshare --mount --propagation private "${net[@]}" --fork bash -c '
    set -e
    root=$1; shift
    ip link set lo up 2>/dev/null || true
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs tmpfs "$root/dev/shm"
    exec chroot "$root" "$@"' in_root "$root" env -i HOME="$home" LANG=C.UTF-8 \
      NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "${who[@]}" "$@"
}

failures=()
count=""

# The run command in the background until its window "Tavimo" is shown (at
# most 5 minutes: it builds first), then ended; fails if it never shows.
# Runs with X_SERVER set to a free display's Xvfb and RUN to the command that
# starts tools/run.sh there.
run_until_window='
  fifo=$(mktemp -u); mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb=$!
  read -r display <"$fifo"; rm -f "$fifo"
  export DISPLAY=":$display"
  eval "$RUN" &
  program=$!
  shown=no
  for _ in $(seq 1200); do
    if xdotool search --onlyvisible --name "^Tavimo\$" >/dev/null 2>&1; then shown=yes; break; fi
    kill -0 $program 2>/dev/null || break
    sleep 0.25
  done
  pkill -P $program 2>/dev/null; kill $program 2>/dev/null; wait $program 2>/dev/null
  kill $xvfb 2>/dev/null
  [ $shown = yes ]'

# 1. The run command on the minimal root: its set-up with the network, then
# the build and the start in a network namespace, on an X server of the
# host's whose socket lies in the root's /tmp (the root has no X server).
echo "== run command (log: $logs/run.log)"
run_started=$(date +%s)
run_window=no
if in_root bash -c "cd $checkout && bash tools/setup.sh run" >"$logs/run.log" 2>&1; then
  RUN="chroot $root env -i HOME=$home PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 DISPLAY=\$DISPLAY \
       ${who[*]} bash -c 'cd $checkout && exec bash tools/run.sh'" \
  unshare --mount --propagation private --net --fork bash -c '
    root=$1
    ip link set lo up 2>/dev/null || true
    mount --bind "$root/tmp" /tmp
    mount -t proc proc "$root/proc"; mount --rbind /dev "$root/dev"; mount -t sysfs sysfs "$root/sys"
    eval "$2"' run "$root" "$run_until_window" >>"$logs/run.log" 2>&1 && run_window=yes
fi
run_seconds=$(($(date +%s) - run_started))
[ "$run_window" = yes ] || failures+=("run command: no window \"Tavimo\"")

# 2. The test command: its set-up with the network, the rest without.
echo "== test command (log: $logs/test.log)"
test_started=$(date +%s)
if in_root bash -c "cd $checkout && bash tools/setup.sh test" >"$logs/test.log" 2>&1; then
  in_root --net bash -c "cd $checkout && bash tools/test.sh" >>"$logs/test.log" 2>&1 ||
    failures+=("test command failed")
  count=$(grep -E '^all: [0-9]+ passed, [0-9]+ failed' "$logs/test.log" | tail -n 1 || true)
  [ -n "$count" ] || failures+=("test command printed no count")
else
  failures+=("test set-up failed")
fi
test_seconds=$(($(date +%s) - test_started))
grep -E '^\s*[0-9]+ - .*\((Failed|Skipped|Timeout|Not Run|SEGFAULT|Subprocess aborted)\)' "$logs/test.log" || true

# 3. The run command once more, now on an X server of the root's own (the
# test command installed Xvfb).
echo "== run command on the root's X server (log: $logs/run-again.log)"
again_window=no
in_root --net env RUN="cd $checkout && exec bash tools/run.sh" bash -c "$run_until_window" \
  >"$logs/run-again.log" 2>&1 && again_window=yes
[ "$again_window" = yes ] || failures+=("run command on the root's X server: no window \"Tavimo\"")

who_ran=root
[ "$as_user" = no ] || who_ran="user with sudo"
summary="clean root ($who_ran, commit ${commit:0:12}): run command ${run_seconds} s, window $run_window"
summary+=" (on the root's X server: $again_window);"
summary+=" test command ${test_seconds} s, ${count:-no count}; total $(($(date +%s) - started)) s"
if [ ${#failures[@]} -eq 0 ]; then
  echo "$summary; passed"
else
  echo "$summary; FAILED: $(IFS=';'; echo "${failures[*]}")"
  exit 1
fi
