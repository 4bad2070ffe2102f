#!/usr/bin/env bash
# check-package.sh BUILD_DIR VERSION
# Builds the .deb with cpack (nothing is installed on this machine), unpacks it
# with dpkg-deb -x and checks the programs, the man pages, the desktop entry,
# the metainfo, the icons and the bash completion in the unpacked tree.
set -euo pipefail
build=$1
version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect_in() {  # expect_in TEXT NEEDLE WHAT
  case "$1" in *"$2"*) ;; *) fail "$3: '$2' missing in: $1" ;; esac
}

# gzip is quicker than the default xz and checks the same content.
if ! (cd "$build" && cpack -G DEB -B "$tmp/out" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip) >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log" >&2
  exit 1
fi
deb=$(echo "$tmp"/out/plenvar_"$version"_*.deb)
[ -f "$deb" ] || { ls "$tmp/out" >&2; echo "FAIL: no plenvar_${version}_*.deb" >&2; exit 1; }

# Dependencies: from dpkg-shlibdeps, plus the image plugin and libcrypto (opened
# at run time) no linked library names.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libcurl4 libjemalloc2 libqt6svg6 libssl3; do
  expect_in "$depends" "$lib" "Depends"
done

dpkg-deb -x "$deb" "$tmp/root"
usr=$tmp/root/usr
outside=$(cd "$tmp/root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || fail "files outside /usr: $outside"
programs=$(cd "$usr/bin" && echo *)
[ "$programs" = "plenvar plenvar-cli" ] || fail "programs in /usr/bin: $programs"
# plenvar-cli hands the mail, FTP and iCalendar commands to plenvar-cli-full.
[ -x "$usr/libexec/plenvar/plenvar-cli-full" ] || fail "missing /usr/libexec/plenvar/plenvar-cli-full"
for f in share/plenvar/Help/Plenvar.html share/plenvar/Help/tips.txt \
         share/applications/org.plenvar.Plenvar.desktop share/metainfo/org.plenvar.Plenvar.metainfo.xml \
         share/mime/packages/plenvar.xml share/bash-completion/completions/plenvar-cli \
         share/icons/hicolor/scalable/apps/plenvar.svg \
         share/icons/hicolor/scalable/mimetypes/application-x-plenvar-database.svg; do
  [ -s "$usr/$f" ] || fail "missing /usr/$f"
done
for size in 16 22 24 32 48 64 128 256; do
  for icon in apps/plenvar mimetypes/application-x-plenvar-database; do
    png=$usr/share/icons/hicolor/${size}x${size}/$icon.png
    expect_in "$(file -b "$png" 2>&1)" "PNG image data, $size x $size" "$icon.png"
  done
done
file -b "$usr/bin/plenvar" | grep -q "not stripped" && fail "plenvar is not stripped"
# The German catalogues, and Qt's own catalogues for the standard buttons.
for area in core; do
  [ -s "$usr/share/plenvar/translations/plenvar_${area}_de.qm" ] || fail "missing plenvar_${area}_de.qm"
done
expect_in "$(dpkg-deb -f "$deb" Recommends)" "qt6-translations-l10n" "Recommends"

# The programs, run from the unpacked tree without a display, with a private home.
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_DATA_HOME=$tmp/home/.local/share
export PLENVAR_NO_KEYRING=1
unset PLENVAR_HOME DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
mkdir -p "$HOME"
[ "$("$usr/bin/plenvar-cli" --version)" = "plenvar-cli $version" ] || fail "plenvar-cli --version: $("$usr/bin/plenvar-cli" --version)"
"$usr/bin/plenvar-cli" new "$tmp/todo.plnx" || fail "plenvar-cli new"
info=$("$usr/bin/plenvar-cli" info "$tmp/todo.plnx") || fail "plenvar-cli info"
expect_in "$info" "categories: 1" "plenvar-cli info"
expect_in "$info" "tasks: 0" "plenvar-cli info"
"$usr/bin/plenvar-cli" export-ics "$tmp/todo.plnx" "$tmp/todo.ics" >/dev/null || fail "plenvar-cli export-ics"
expect_in "$(cat "$tmp/todo.ics" 2>&1)" "BEGIN:VCALENDAR" "plenvar-cli export-ics"
[ "$("$usr/bin/plenvar" --version)" = "plenvar $version" ] || fail "plenvar --version: $("$usr/bin/plenvar" --version)"
usage=$("$usr/bin/plenvar" --help) || fail "plenvar --help"
for text in "Usage: plenvar [FILE]" PLENVAR_HOME PLENVAR_NO_KEYRING XDG_CONFIG_HOME; do
  expect_in "$usage" "$text" "plenvar --help"
done

# Man pages render without a warning and carry the version.
for page in plenvar plenvar-cli; do
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$usr/share/man/man1/$page.1.gz" 2>"$tmp/man.err") || fail "man $page"
  [ ! -s "$tmp/man.err" ] || fail "man $page: $(cat "$tmp/man.err")"
  expect_in "$text" "SYNOPSIS" "man $page"
  expect_in "$text" "Plenvar $version" "man $page"
done

# Desktop entry and metainfo pass the desktop's own validators, the strict
# ones included.
desktop-file-validate "$usr/share/applications/org.plenvar.Plenvar.desktop" || fail "desktop-file-validate"
appstreamcli validate --pedantic --no-net "$usr/share/metainfo/org.plenvar.Plenvar.metainfo.xml" >"$tmp/as.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$tmp/as.log")"
appstream-util validate-strict --nonet "$usr/share/metainfo/org.plenvar.Plenvar.metainfo.xml" >"$tmp/au.log" 2>&1 ||
  fail "appstream-util validate-strict: $(cat "$tmp/au.log")"
expect_in "$(cat "$usr/share/applications/org.plenvar.Plenvar.desktop")" "X-GNOME-UsesNotifications=true" "desktop entry"
expect_in "$(cat "$usr/share/mime/packages/plenvar.xml")" "<comment>Plenvar to-do list</comment>" "MIME comment"
# The desktop texts in German too.
expect_in "$(cat "$usr/share/applications/org.plenvar.Plenvar.desktop")" "Comment[de]=" "desktop entry"
expect_in "$(cat "$usr/share/mime/packages/plenvar.xml")" '<comment xml:lang="de">' "MIME comment"
expect_in "$(cat "$usr/share/metainfo/org.plenvar.Plenvar.metainfo.xml")" '<summary xml:lang="de">' "metainfo"

# What Debian asks of a package: a licence and a changelog, and no error or
# warning from lintian, pedantic tags included (info tags are allowed).
[ -s "$usr/share/doc/plenvar/copyright" ] || fail "missing /usr/share/doc/plenvar/copyright"
expect_in "$(gzip -dc "$usr/share/doc/plenvar/changelog.gz" 2>&1)" "plenvar ($version)" "changelog"
lintian --pedantic "$deb" >"$tmp/lintian.log" 2>&1 || true
if grep -E '^[EW]: ' "$tmp/lintian.log" >&2; then fail "lintian reports errors or warnings"; fi
expect_in "$(cat "$usr/share/metainfo/org.plenvar.Plenvar.metainfo.xml")" "<release version=\"$version\"" "metainfo releases"

# The completion offers exactly the commands plenvar-cli knows.
known=$("$usr/bin/plenvar-cli" --help | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p' | sort | tr '\n' ' ')
completed=$(bash -c '
  source "$1"
  COMP_WORDS=(plenvar-cli ""); COMP_CWORD=1; _plenvar_cli
  printf "%s\n" "${COMPREPLY[@]}" | grep -v "^-" | sort | tr "\n" " "' _ "$usr/share/bash-completion/completions/plenvar-cli")
[ -n "$known" ] && [ "$known" = "$completed" ] || fail "completion offers '$completed', plenvar-cli knows '$known'"

[ "$failures" -eq 0 ] || exit 1
echo "package $(basename "$deb") checked"
