#!/usr/bin/env bash
# check-clean-root.sh BUILD_DIR VERSION SOURCE_DIR
# Installs the built .deb into a copy of a minimal Debian root as a user would
# with apt, but offline, from the .debs that tools/clean-root.sh downloaded at
# set-up, without the recommended packages. There it checks that the programs
# run with nothing but what the package depends on and tells what the install
# adds to a minimal system; then it installs lintian and the desktop's
# validators in the same root and runs them on the package and on the desktop
# entry and metainfo it installed.
#
# Everything runs in a network namespace of its own (no network at all) and
# in a private mount namespace whose tmpfs holds the root, so nothing is left
# behind, whatever happens.
#
# Without the cached root the test fails and says how to make it, but skips
# (exit 77) when PLENVAR_NO_CLEAN_ROOT=1 says set-up was told not to make one,
# and outside CI when not run as root (chroot needs root).
set -euo pipefail
build=$1
version=$2
source_dir=$3
cache=${PLENVAR_CLEAN_ROOT:-/var/cache/plenvar/clean-root}
list_file=$source_dir/packaging/clean-root.packages

if [ "${PLENVAR_NO_CLEAN_ROOT:-}" = 1 ]; then
  echo "skipped: PLENVAR_NO_CLEAN_ROOT=1 (set-up made no clean root)"
  exit 77
fi
if [ "$(id -u)" -ne 0 ]; then
  if [ -n "${CI:-}" ]; then echo "FAIL: needs root to chroot into the clean root" >&2; exit 1; fi
  echo "skipped: needs root to chroot into the clean root"
  exit 77
fi
if ! state=$(bash "$source_dir/tools/clean-root.sh" status); then
  echo "FAIL: $state." >&2
  echo "  Make it with: sudo bash tools/clean-root.sh prepare (scripts/install-deps.sh does)," >&2
  echo "  or set PLENVAR_NO_CLEAN_ROOT=1 to skip this test." >&2
  exit 1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if ! (cd "$build" && cpack -G DEB -B "$tmp/out" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip) >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log" >&2
  exit 1
fi
deb=$(echo "$tmp"/out/plenvar_"$version"_*.deb)
[ -f "$deb" ] || { ls "$tmp/out" >&2; echo "FAIL: no plenvar_${version}_*.deb" >&2; exit 1; }

# Every package the .deb depends on must be among those set-up downloads.
wanted=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$list_file" | sort -u)
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed -e 's/|.*//' -e 's/(.*)//' -e 's/[[:space:]]//g' | sort -u)
unlisted=$(comm -23 <(echo "$depends") <(echo "$wanted"))
if [ -n "$unlisted" ]; then
  echo "FAIL: the package depends on ${unlisted//$'\n'/, }, which $list_file does not name;" >&2
  echo "  add it there and run: sudo bash tools/clean-root.sh prepare" >&2
  exit 1
fi

cp "$deb" "$tmp/plenvar.deb"
unshare --mount --net --fork bash "$(dirname "$0")/clean-root-install.sh" "$cache" "$tmp" "$version"
