#!/usr/bin/env bash
# clean-root.sh prepare [--refresh]
#   Makes a minimal Debian root (debootstrap --variant=minbase) and downloads
#   the .debs that packaging/clean-root.packages names, with everything they
#   depend on, for the offline test tests/package/check-clean-root.sh. Needs
#   root and Debian's mirror; scripts/install-deps.sh calls it. The .debs are
#   fetched anew with --refresh or once they are a week old, so that they
#   keep up with the libraries the package is built against.
# clean-root.sh status
#   Prints "ready" when the cache matches this script's suite and package
#   list, otherwise what is missing or stale (exit 1).
#
# The cache lives in $PLENVAR_CLEAN_ROOT (default /var/cache/plenvar/clean-root),
# like apt's own cache: root/ (the pristine root, with apt's lists) and
# archives/ (the downloaded .debs). A run whose cache is current does nothing
# and needs no network; a changed package list downloads again into the same
# root; a changed suite or mirror makes a new root.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
cache=${PLENVAR_CLEAN_ROOT:-/var/cache/plenvar/clean-root}
suite=${PLENVAR_CLEAN_ROOT_SUITE:-$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")}
mirror=${PLENVAR_DEBIAN_MIRROR:-http://deb.debian.org/debian}
security_mirror=${PLENVAR_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
list_file=$source_dir/packaging/clean-root.packages

packages() { sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$list_file"; }
root_stamp() { printf 'minbase %s %s %s\n' "$suite" "$mirror" "$security_mirror"; }
apt_options=(--no-install-recommends)  # the test installs no recommended package
packages_stamp() { { packages; echo "${apt_options[*]}"; } | sha256sum | cut -d' ' -f1; }

# Runs a command in the root without the host's mounts leaking: a private
# mount namespace with its own /proc, left behind when the command ends.
in_root() {  # in_root ROOT COMMAND...
  local root=$1; shift
  unshare --mount --fork sh -c 'mount -t proc proc "$0/proc" && exec chroot "$0" "$@"' "$root" \
    env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

status() {
  if [ ! -f "$cache/root.stamp" ] || [ "$(cat "$cache/root.stamp")" != "$(root_stamp)" ]; then
    echo "no minimal $suite root in $cache"; return 1
  fi
  if [ ! -f "$cache/packages.stamp" ] || [ "$(cat "$cache/packages.stamp")" != "$(packages_stamp)" ]; then
    echo "the .debs in $cache/archives do not match $list_file"; return 1
  fi
  echo ready
}

make_root() {
  local new=$cache/root.new
  rm -rf "$new" "$cache/root" "$cache/archives" "$cache/root.stamp" "$cache/packages.stamp"
  echo "clean root: debootstrap --variant=minbase $suite from $mirror"
  debootstrap --variant=minbase "$suite" "$new" "$mirror" >"$cache/debootstrap.log" 2>&1 || {
    tail -n 20 "$cache/debootstrap.log" >&2; exit 1; }
  cat >"$new/etc/apt/sources.list" <<EOF
deb $mirror $suite main
deb $mirror $suite-updates main
deb $security_mirror $suite-security main
EOF
  # No daemon starts inside the root; dpkg need not sync every file (the
  # root is thrown away); man-db need not index pages nobody reads there.
  printf '#!/bin/sh\nexit 101\n' >"$new/usr/sbin/policy-rc.d"
  chmod 755 "$new/usr/sbin/policy-rc.d"
  echo force-unsafe-io >"$new/etc/dpkg/dpkg.cfg.d/unsafe-io"
  echo 'man-db man-db/auto-update boolean false' | in_root "$new" debconf-set-selections
  in_root "$new" apt-get clean
  mv "$new" "$cache/root"
  root_stamp >"$cache/root.stamp"
}

download() {
  local root=$cache/root
  echo "clean root: downloading $(packages | wc -l) packages and their dependencies"
  in_root "$root" apt-get update -qq
  # --download-only in the pristine root fetches the whole closure that an
  # install there needs.
  # shellcheck disable=SC2046
  in_root "$root" apt-get install -qq -y --download-only "${apt_options[@]}" $(packages) >"$cache/download.log" 2>&1 || {
    cat "$cache/download.log" >&2; exit 1; }
  rm -rf "$cache/archives" "$cache/packages.stamp"
  mkdir -p "$cache/archives"
  mv "$root"/var/cache/apt/archives/*.deb "$cache/archives/"
  in_root "$root" apt-get clean
  packages_stamp >"$cache/packages.stamp"
  echo "clean root: $(find "$cache/archives" -name '*.deb' | wc -l) .debs," \
       "$(du -sm "$cache/archives" | cut -f1) MB in $cache/archives"
}

case ${1:-} in
  prepare)
    [ "$(id -u)" -eq 0 ] || { echo "clean-root.sh prepare needs root (debootstrap, chroot)" >&2; exit 1; }
    mkdir -p "$cache"
    # A test copying the cache holds this lock shared.
    exec 9>>"$cache/lock"
    flock 9
    if [ "${2:-}" != --refresh ] && status >/dev/null &&
       [ -z "$(find "$cache/packages.stamp" -mtime +7)" ]; then
      exit 0
    fi
    start=$SECONDS
    if [ ! -f "$cache/root.stamp" ] || [ "$(cat "$cache/root.stamp")" != "$(root_stamp)" ]; then
      make_root
    fi
    download
    echo "clean root: ready in $((SECONDS - start)) s"
    ;;
  status) status ;;
  *) sed -n '2,12s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
esac
