#!/usr/bin/env bash
# Installs the Debian packages Plenvar needs to build, test and run.
# Packages already present are skipped; nothing is installed when all are there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libqt6svg6 qt6-qpa-plugins
  libgtest-dev libgmock-dev libbenchmark-dev
  libssl-dev libcurl4-openssl-dev nlohmann-json3-dev libsecret-1-dev
  python3 python3-aiosmtpd python3-pyftpdlib
  xvfb xauth fonts-dejavu-core openbox xdotool
  dbus gnome-keyring openssl tinyproxy dunst hicolor-icon-theme
  clang libclang-rt-14-dev
  libxcb1-dev libjemalloc-dev
  librsvg2-bin dpkg-dev file man-db desktop-file-utils appstream appstream-util lintian
  debootstrap
  libsodium-dev
  libical-dev python3-icalendar
)
# Team sync over CalDAV: WebDAV XML, the sync state, and for the tests a
# CalDAV server and another client.
PACKAGES+=(
  libxml2-dev libsqlite3-dev radicale python3-caldav
)
# Translations: lupdate and lrelease for the catalogues, Qt's own catalogues
# (qtbase_de.qm) for the standard buttons and dialogs.
PACKAGES+=(
  qt6-l10n-tools qt6-translations-l10n
)
# Desktop notifications of reminders: Qt D-Bus is part of qt6-base;
# dbus-daemon for the tests. Sounds play through the desktop's command-line
# player (paplay, pw-play or aplay), which the package recommends.

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The minimal Debian root and the .debs that the package test installs there
# offline (tests/package/check-clean-root.sh), cached in /var/cache/plenvar;
# nothing is fetched while the cache is current. PLENVAR_NO_CLEAN_ROOT=1
# leaves it out, and the test then skips.
if [ "${PLENVAR_NO_CLEAN_ROOT:-}" != 1 ]; then
  clean_root="$(dirname "$0")/../tools/clean-root.sh"
  if ! bash "$clean_root" status >/dev/null ||
     [ -n "$(find "${PLENVAR_CLEAN_ROOT:-/var/cache/plenvar/clean-root}/packages.stamp" -mtime +7)" ]; then
    $SUDO bash "$clean_root" prepare
  fi
fi
