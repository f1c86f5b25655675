#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Runs the README's commands as a newcomer would, on a minimal Debian 12 root:
# debootstrap's minbase plus git (and sudo), built once and cached under
# ~/.cache/tavimo/, unpacked afresh for every run. In it, a git clone of the
# current commit; then
#   1. the run command, on an X server whose socket is in the root: its window
#      "Tavimo" must paint its four fields, stay up, and close on Alt+B
#      ("Beenden"), after which the command must end with status 0;
#   2. the test command, which must end with 0 failed (the source release is
#      one of its tests: unpacked, configured, built and tested on its own);
#   3. the run command again, the same way, on the Xvfb that the test command
#      installed in the root.
# Every step runs in PID and mount namespaces of its own (it sees only its
# own processes); set-up steps have the network, the builds, tests and
# windows run in a network namespace of their own, so their X servers cannot
# meet the host's. Each run keeps its logs and the window's pictures in a
# folder of its own under ~/.cache/tavimo/clean-root-logs/.
#
#   bash tools/clean-root-test.sh [--user] [--keep] [--refresh]
#     --user     runs the commands as a normal user with sudo, not as root
#     --keep     leaves the root in place for a look afterwards
#     --refresh  builds the cached Debian root anew from the mirror first
# Needs root (asks sudo otherwise) and a few minutes. Prints one summary line.
set -euo pipefail
cd "$(dirname "$0")/.."
source_tree=$(pwd)

as_user=no
keep=no
refresh=no
for argument in "$@"; do
  case $argument in
    --user) as_user=yes ;;
    --keep) keep=yes ;;
    --refresh) refresh=yes ;;
    *) echo "usage: bash tools/clean-root-test.sh [--user] [--keep] [--refresh]" >&2; exit 2 ;;
  esac
done

cache=${TAVIMO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tavimo}
if [ "$(id -u)" -ne 0 ]; then
  exec sudo TAVIMO_CACHE="$cache" bash "$0" "$@"
fi

# The host's side: the root's builder and namespaces, and an X client that
# finds, pictures (xwd, read by python3) and closes the window.
for tool in debootstrap unshare chroot; do
  command -v "$tool" >/dev/null && continue
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap util-linux coreutils >/dev/null
  break
done
for tool in Xvfb xdotool xwd python3; do
  command -v "$tool" >/dev/null && continue
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xauth xdotool x11-apps python3 \
    >/dev/null
  break
done

commit=$(git rev-parse HEAD)
[ -z "$(git status --porcelain --untracked-files=no)" ] ||
  echo "note: the work tree has uncommitted changes; the root gets commit ${commit:0:12} without them"

mkdir -p "$cache"
base=$cache/debian12-minbase-v2.tar
logs=$cache/clean-root-logs/$(date -u +%Y%m%dT%H%M%SZ)-$$
mkdir -p "$logs"
echo "== logs and pictures of this run: $logs"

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
if [ "$refresh" = yes ] || [ ! -s "$base" ]; then
  echo "== building the minimal Debian 12 root (cached in $base until --refresh)"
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
base_date=$(date -u -r "$base" +%F)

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
newcomer=(env -i HOME="$home" LANG=C.UTF-8 NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt
          PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)

# Runs a command in PID and mount namespaces of their own (--mount-proc: its
# /proc shows only its processes) and, with --net, in a network namespace of
# its own with the loopback up; the root's /proc, /sys, /dev and /dev/shm are
# mounted in there.
in_namespaces() {  # [--net] command...
  local net=()
  if [ "$1" = --net ]; then net=(--net); shift; fi
  unshare --mount --propagation private --pid --fork --mount-proc "${net[@]}" bash -c '
    set -e
    root=$1; shift
    ip link set lo up 2>/dev/null || true
    # The root a mount point of its own, as / is on a machine: a program in
    # it may then make its mounts private (unshare does).
    mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs tmpfs "$root/dev/shm"
    exec "$@"' in_namespaces "$root" "$@"
}
# Runs a command in the root as the newcomer.
in_root() {  # [--net] command...
  local net=()
  if [ "$1" = --net ]; then net=(--net); shift; fi
  in_namespaces "${net[@]}" chroot "$root" "${newcomer[@]}" "${who[@]}" "$@"
}

# The run command with its window, from the host's side of the namespaces:
# the root's /tmp is the host's /tmp there, so the host's X client reaches an
# X server whose socket is in the root. XSERVER starts the X server (the
# host's Xvfb, or the root's through chroot), RUN the run command in the
# root, PICTURES names the pictures' folder. Fails unless the window
# "Tavimo" shows (at most 5 minutes: the command builds first), is painted
# with its four fields (its picture checked by tools/window_picture.py),
# still is two seconds later, closes on Alt+B and the command then ends with
# status 0.
window_run='
  fifo=$(mktemp -u); mkfifo "$fifo"
  $XSERVER -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  xserver=$!
  read -r display <"$fifo"; rm -f "$fifo"
  export DISPLAY=":$display"
  eval "$RUN" &
  program=$!
  ended() { ! kill -0 $program 2>/dev/null; }
  painted() {  # picture file; the window is up, painted with its fields
    xwd -silent -id "$window" >"$1.xwd" 2>/dev/null &&
      python3 "$CHECKER" fields <"$1.xwd" && python3 "$CHECKER" png "$1" <"$1.xwd"
  }
  verdict() { echo "window: $1"; kill $program 2>/dev/null; wait $program 2>/dev/null; kill $xserver; exit 1; }
  window=""
  for _ in $(seq 1200); do
    window=$(xdotool search --onlyvisible --name "^Tavimo\$" 2>/dev/null | head -n 1) || true
    [ -n "$window" ] || ended && break
    sleep 0.25
  done
  [ -n "$window" ] || verdict "never shown"
  for try in $(seq 40); do
    painted "$PICTURES/window.png" 2>"$PICTURES/window-check.txt" && break
    [ "$try" -lt 40 ] || verdict "not painted with its fields: $(cat "$PICTURES/window-check.txt")"
    sleep 0.25
  done
  sleep 2
  painted "$PICTURES/window-later.png" 2>"$PICTURES/window-check.txt" ||
    verdict "gone or changed two seconds after: $(cat "$PICTURES/window-check.txt")"
  rm -f "$PICTURES"/*.xwd
  # Alt+B chooses "Beenden", as a user ends the program from the keyboard.
  xdotool mousemove --window "$window" 100 100 key alt+b
  for _ in $(seq 40); do ended && break; sleep 0.25; done
  ended || verdict "still open 10 s after Alt+B"
  status=0
  wait $program || status=$?
  kill $xserver
  [ $status -eq 0 ] || { echo "window: closed, but the run command ended with status $status"; exit 1; }
  echo "window: painted with its fields, up after 2 s, closed on Alt+B, status 0"'
window_run_in_root() {  # X server command...
  local run
  run="chroot $root ${newcomer[*]} DISPLAY=\$DISPLAY ${who[*]} bash -c 'cd $checkout && exec bash tools/run.sh'"
  XSERVER="$*" RUN="$run" CHECKER="$root$checkout/tools/window_picture.py" PICTURES="$pictures" \
    in_namespaces --net bash -c 'mount --bind "$1/tmp" /tmp && eval "$2"' window_run "$root" "$window_run"
}

failures=()
count=""

# 1. The run command on the minimal root: its set-up with the network, then
# the build and the start without it, on the host's Xvfb (the root has none).
echo "== run command (log: $logs/run.log)"
run_started=$(date +%s)
run_window=no
pictures=$logs/run
mkdir -p "$pictures"
if in_root bash -c "cd $checkout && bash tools/setup.sh run" >"$logs/run.log" 2>&1; then
  window_run_in_root Xvfb >>"$logs/run.log" 2>&1 && run_window=yes
fi
run_seconds=$(($(date +%s) - run_started))
[ "$run_window" = yes ] ||
  failures+=("run command: $(grep -E '^window: ' "$logs/run.log" | tail -n 1 || echo 'set-up failed')")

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

# 3. The run command once more, now on the root's own Xvfb (the test command
# installed it).
echo "== run command on the root's X server (log: $logs/run-again.log)"
again_window=no
pictures=$logs/run-again
mkdir -p "$pictures"
window_run_in_root chroot "$root" Xvfb >"$logs/run-again.log" 2>&1 && again_window=yes
[ "$again_window" = yes ] ||
  failures+=("run command on the root's X server: $(grep -E '^window: ' "$logs/run-again.log" | tail -n 1)")

who_ran=root
[ "$as_user" = no ] || who_ran="user with sudo"
summary="clean root ($who_ran, commit ${commit:0:12}, base of $base_date): run command ${run_seconds} s,"
summary+=" window painted and closed with status 0: $run_window (on the root's X server: $again_window);"
summary+=" test command ${test_seconds} s, ${count:-no count}; total $(($(date +%s) - started)) s"
if [ ${#failures[@]} -eq 0 ]; then
  echo "$summary; passed"
else
  echo "$summary; FAILED: $(IFS=';'; echo "${failures[*]}")"
  exit 1
fi
