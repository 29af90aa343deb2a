#!/usr/bin/env bash
# Runs the README's test command on a fresh Debian 12, as a newcomer's machine
# would: scripts/fresh-machine.sh [DIR [COMMAND...]]
#
# Makes a minimal Debian 12 in DIR (default /tmp/tarnwell-fresh, made anew)
# with debootstrap, clones this repository's committed HEAD into DIR/src, and
# runs COMMAND there (default: bash scripts/test.sh), so that the scripts must
# install everything the build and the tests need. Run as root on a Debian or
# Ubuntu host. CPUS=0-3 pins the run to those processors. EXTRA_PACKAGES
# names Debian packages to install first, such as other fonts
# (fonts-noto-mono fonts-urw-base35), to show that the tests do not depend on
# what else a machine has. KEEP=1 runs again in a DIR an earlier run made,
# with what it installed and built, on this repository's HEAD of now.
#
# The system is entered with pivot_root in a mount namespace of its own, not
# with chroot: the kernel refuses user namespaces (and so the sandbox) to a
# chrooted process. /proc, /sys and /dev are the host's; the kernel (user
# namespaces, Landlock, seccomp) is the host's too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-/tmp/tarnwell-fresh}
shift || true
[ $# -gt 0 ] || set -- bash scripts/test.sh
[ "$(id -u)" -eq 0 ] || { echo "fresh-machine.sh: run as root" >&2; exit 1; }

command -v debootstrap >/dev/null || {
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap
}

# The Debian mirror apt already uses (the machine may reach no other).
mirror=$(grep -rhoE '(URIs:[[:space:]]*|^deb[[:space:]]+)https?://[^[:space:]]+/debian/?([[:space:]]|$)' \
  /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null |
  grep -oE 'https?://[^[:space:]]+' | head -n1 || true)
mirror=${mirror:-http://deb.debian.org/debian}

if [ "${KEEP:-}" = 1 ] && [ -d "$dir/src/.git" ]; then
  git -C "$dir/src" fetch -q "$root" HEAD
  git -C "$dir/src" checkout -q --detach FETCH_HEAD
else
  if [ -d "$dir" ]; then
    findmnt -rno TARGET | grep -q "^$dir/" && { echo "$dir: still mounted" >&2; exit 1; }
    rm -rf --one-file-system "$dir"
  fi
  echo "fresh-machine: Debian 12 from $mirror into $dir"
  debootstrap --variant=minbase bookworm "$dir" "$mirror" >"$dir.debootstrap.log" 2>&1 ||
    { tail -n 20 "$dir.debootstrap.log" >&2; exit 1; }
  cp /etc/resolv.conf "$dir/etc/resolv.conf" 2>/dev/null || true
  git clone -q "$root" "$dir/src"
fi

pin=()
[ -n "${CPUS:-}" ] && pin=(taskset -c "$CPUS")
quoted=$(printf '%q ' "$@")
if [ -n "${EXTRA_PACKAGES:-}" ]; then
  quoted="apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
    --no-install-recommends ${EXTRA_PACKAGES} && $quoted"
fi
echo "fresh-machine: running $quoted in $dir/src"
# Inside a private mount namespace: the new root bound on itself, the host's
# /proc, /sys and /dev bound in, then pivot_root and the old root let go.
"${pin[@]}" unshare --mount --propagation private --fork -- bash -c '
  set -e
  new=$1; shift
  mount --bind "$new" "$new"
  mount --rbind /proc "$new/proc"
  mount --rbind /sys "$new/sys"
  mount --rbind /dev "$new/dev"
  mount -t tmpfs -o mode=1777 tmpfs "$new/dev/shm"
  mkdir -p "$new/.old-root"
  cd "$new"
  pivot_root . .old-root
  exec chroot . /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    CI="${CI:-}" bash -c "umount -l /.old-root && rmdir /.old-root && cd /src && $*"
' fresh "$dir" "$quoted"
