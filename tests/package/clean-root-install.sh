#!/usr/bin/env bash
# clean-root-install.sh CACHE TMP VERSION
# The part of check-clean-root.sh that runs in its own mount and network
# namespaces: copies the cached root onto a tmpfs, installs TMP/plenvar.deb
# there from the cached .debs only, checks it and runs the package checkers.
set -euo pipefail
cache=$1
tmp=$2
version=$3
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect_in() {  # expect_in TEXT NEEDLE WHAT
  case "$1" in *"$2"*) ;; *) fail "$3: '$2' missing in: $1" ;; esac
}

mkdir "$tmp/ns"
mount -t tmpfs -o mode=755 plenvar-clean-root "$tmp/ns"
root=$tmp/ns/root
# While tools/clean-root.sh prepare does not change the cache.
if [ -e "$cache/lock" ]; then exec 9<"$cache/lock"; flock -s 9; fi
cp -a "$cache/root" "$root"
cp "$cache"/archives/*.deb "$root/var/cache/apt/archives/"
exec 9<&-
cp "$tmp/plenvar.deb" "$root/tmp/plenvar_${version}.deb"
mount -t proc proc "$root/proc"

in_root() { in_root_as root:root "$@"; }
in_root_as() {  # in_root_as USER:GROUP COMMAND...
  local user=$1; shift
  chroot --userspec="$user" "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/tmp/home LC_ALL=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}
packages() { in_root dpkg-query -W -f '${db:Status-Abbrev}\n' | grep -c '^ii'; }
# apt's own caches left out: the copied .debs, and the indexes apt builds here.
size_mb() { du -sxm --exclude="$root/var/cache/apt" "$root" | cut -f1; }
apt_install() {  # apt_install LOG PACKAGE...
  local log=$1; shift
  # No network to download from: every .deb must be in the copied cache.
  in_root apt-get install -y -q -o Dpkg::Use-Pty=0 --no-install-recommends "$@" >"$tmp/$log" 2>&1 || {
    tail -n 30 "$tmp/$log" >&2
    echo "FAIL: apt-get install $* from the cached .debs; if a .deb is missing, run: sudo bash tools/clean-root.sh prepare --refresh" >&2
    exit 1
  }
}

# What a user's default install (with the recommended packages) would add,
# in apt's own figures; --assume-no stops before anything is fetched.
default_install=$(in_root apt-get install --assume-no -o Dpkg::Use-Pty=0 "/tmp/plenvar_${version}.deb" 2>&1 || true)
with_recommends=$(echo "$default_install" | sed -n 's/.* \([0-9]*\) newly installed.*/\1/p')
with_recommends_size=$(echo "$default_install" | sed -n 's/^After this operation, \(.*\) of additional.*/\1/p')

packages_before=$(packages)
size_before=$(size_mb)
start=$SECONDS
apt_install install.log "/tmp/plenvar_${version}.deb"
install_seconds=$((SECONDS - start))
packages_added=$(($(packages) - packages_before))
size_added=$(($(size_mb) - size_before))

# The installed files, and the programs with nothing but the package's
# dependencies beside them.
for f in /usr/bin/plenvar /usr/bin/plenvar-cli /usr/libexec/plenvar/plenvar-cli-full; do
  [ -x "$root$f" ] || { fail "missing $f"; continue; }
  missing=$(in_root ldd "$f" | grep 'not found' || true)
  [ -z "$missing" ] || fail "$f: libraries not found: $missing"
done
desktop=/usr/share/applications/org.plenvar.Plenvar.desktop
metainfo=/usr/share/metainfo/org.plenvar.Plenvar.metainfo.xml
for f in $desktop $metainfo /usr/share/mime/packages/plenvar.xml /usr/share/icons/hicolor/scalable/apps/plenvar.svg \
         /usr/share/doc/plenvar/copyright /usr/share/man/man1/plenvar.1.gz; do
  [ -s "$root$f" ] || fail "missing $f"
done
# Opened at run time, so no linked library names them: libcrypto, and Qt's
# SVG image plugin for the icons.
for f in 'libcrypto.so.[0-9]*' qt6/plugins/imageformats/libqsvg.so; do
  compgen -G "$root/usr/lib/*-linux-gnu*/$f" >/dev/null || fail "missing /usr/lib/<multiarch>/$f, which the program opens at run time"
done
mkdir -p "$root/tmp/home"
export_env=(PLENVAR_NO_KEYRING=1 XDG_CONFIG_HOME=/tmp/home/.config XDG_DATA_HOME=/tmp/home/.local/share)
out=$(in_root "${export_env[@]}" plenvar-cli --version 2>&1) || true
[ "$out" = "plenvar-cli $version" ] || fail "plenvar-cli --version in the clean root: $out"
out=$(in_root "${export_env[@]}" plenvar --version 2>&1) || true
[ "$out" = "plenvar $version" ] || fail "plenvar --version in the clean root: $out"
in_root "${export_env[@]}" plenvar-cli new /tmp/home/todo.plnx >"$tmp/cli.log" 2>&1 || fail "plenvar-cli new: $(cat "$tmp/cli.log")"
# export-ics runs in plenvar-cli-full, with the mail, FTP and iCalendar libraries.
in_root "${export_env[@]}" plenvar-cli export-ics /tmp/home/todo.plnx /tmp/home/todo.ics >"$tmp/cli.log" 2>&1 ||
  fail "plenvar-cli export-ics: $(cat "$tmp/cli.log")"
expect_in "$(cat "$root/tmp/home/todo.ics" 2>&1)" "BEGIN:VCALENDAR" "plenvar-cli export-ics"
# The desktop program starts and keeps running on Qt's offscreen platform.
status=0
in_root "${export_env[@]}" QT_QPA_PLATFORM=offscreen timeout 5 plenvar /tmp/home/todo.plnx >"$tmp/gui.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "plenvar ended (exit $status) instead of running: $(cat "$tmp/gui.log")"

# The checkers, installed after the program was checked so that none of their
# dependencies stands in for one the package lacks.
packages_before_tools=$(packages)
apt_install tools.log lintian desktop-file-utils appstream appstream-util
tools_added=$(($(packages) - packages_before_tools))
in_root desktop-file-validate "$desktop" >"$tmp/dfv.log" 2>&1 || fail "desktop-file-validate: $(cat "$tmp/dfv.log")"
in_root appstreamcli validate --pedantic --no-net "$metainfo" >"$tmp/as.log" 2>&1 ||
  fail "appstreamcli validate --pedantic: $(cat "$tmp/as.log")"
in_root appstream-util validate-strict --nonet "$metainfo" >"$tmp/au.log" 2>&1 ||
  fail "appstream-util validate-strict: $(cat "$tmp/au.log")"
status=0
# As a maintainer runs it: not as root, info tags shown.
in_root_as nobody:nogroup lintian --pedantic --display-info --fail-on error,warning "/tmp/plenvar_${version}.deb" >"$tmp/lintian.log" 2>&1 || status=$?
if grep -E '^[EW]: ' "$tmp/lintian.log" >&2; then fail "lintian reports errors or warnings"; fi
[ "$status" -le 1 ] || fail "lintian did not run (exit $status): $(cat "$tmp/lintian.log")"

echo "clean root: installing plenvar $version added $packages_added packages, $size_added MB," \
     "in $install_seconds s (base: $packages_before packages, $size_before MB)"
echo "clean root: a default install with the recommended packages would add $with_recommends packages, $with_recommends_size"
echo "clean root: the checkers added $tools_added packages; lintian --pedantic:"
sed 's/^/  /' "$tmp/lintian.log"
[ "$failures" -eq 0 ] || exit 1
echo "package plenvar_${version} checked in a clean root"
