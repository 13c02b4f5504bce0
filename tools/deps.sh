#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev libgl-dev
  libxml2-dev libzip-dev zlib1g-dev libjpeg62-turbo-dev libpng-dev
  libsane-dev libsane1 sane-utils libgphoto2-dev libgphoto2-6 libgphoto2-port12
  libgtest-dev libgmock-dev
  fonts-liberation2 fonts-dejavu-core
  zip unzip xauth xvfb
  imagemagick libvips-tools
  # The camera fields of picture files.
  libexif-dev
  librsvg2-bin breeze-icon-theme python3 python3-pil openclipart-svg inkscape
  clang libclang-rt-14-dev
  # Mail: libcurl, the loopback SMTP and FTP servers of the tests, the desktop keyring.
  libcurl4-openssl-dev python3-aiosmtpd openssl curl
  python3-ephem
  libsecret-1-dev python3-pyftpdlib python3-openssl gnome-keyring dbus
  # Workbooks: written with libxlsxwriter, .xls read through FreeXL; the tests' workbooks come from
  # openpyxl and xlwt.
  libxlsxwriter-dev libfreexl-dev python3-openpyxl python3-xlwt
  # Printing: the CUPS client library, a scheduler and PDF filters for the tests, poppler to read
  # pages back, glabels' templates for the producer paper formats, glabels for the bench.
  libcups2-dev cups cups-filters poppler-utils glabels-data glabels
  # MP3 tags and play times through TagLib; lame makes the tests' encoded files.
  libtag1-dev lame
  # The journeys' input through the X server.
  xdotool
  # Qt's own dialogs (file dialogs, standard buttons) in German.
  qt6-translations-l10n
)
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
