#!/usr/bin/env bash
# Installs the Debian packages that building and running the program need, when they are missing;
# with --tests also those of the tests, journeys, fuzz targets and benchmarks.
set -euo pipefail
# What building and running the program need.
PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev libgl-dev
  libxml2-dev libzip-dev zlib1g-dev libjpeg62-turbo-dev libpng-dev
  libsane-dev libsane1 libgphoto2-dev libgphoto2-6 libgphoto2-port12
  fonts-liberation2 fonts-dejavu-core
  # The camera fields of picture files.
  libexif-dev
  # The skin and the data set: art rasterised with rsvg-convert and PIL, icons and cliparts.
  librsvg2-bin breeze-icon-theme python3 python3-pil openclipart-svg
  # Mail and upload through libcurl, passwords in the desktop keyring through libsecret.
  libcurl4-openssl-dev libsecret-1-dev
  # Workbooks: written with libxlsxwriter, .xls read through FreeXL.
  libxlsxwriter-dev libfreexl-dev
  # Printing through CUPS; glabels' templates for the producer paper formats.
  libcups2-dev glabels-data
  # MP3 tags and play times through TagLib.
  libtag1-dev
  # Qt's own dialogs (file dialogs, standard buttons) in German.
  qt6-translations-l10n
)
# What only the tests, the journeys, the fuzz targets and the benchmarks need: tools/deps.sh --tests
TEST_PACKAGES=(
  libgtest-dev libgmock-dev
  sane-utils zip unzip xauth xvfb
  imagemagick libvips-tools inkscape
  clang libclang-rt-14-dev
  # The loopback SMTP and FTP servers, their certificates, the keyring of the mail tests.
  python3-aiosmtpd openssl curl python3-pyftpdlib python3-openssl gnome-keyring dbus
  # Moon phases to check the calendars against; the workbooks of openpyxl and xlwt.
  python3-ephem python3-openpyxl python3-xlwt
  # A scheduler and PDF filters for the print tests, poppler to read pages back, glabels for the bench.
  cups cups-filters poppler-utils glabels
  # Encoded MP3 files.
  lame
  # The journeys' input through the X server.
  xdotool
)
[ "${1:-}" = "--tests" ] && PACKAGES+=("${TEST_PACKAGES[@]}")
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installiere fehlende Pakete: ${missing[*]}"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
