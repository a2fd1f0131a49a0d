#!/usr/bin/env bash
# Installs the Debian packages that building, testing and the server-mode tests need.
# Safe to run again: apt-get only installs what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc
  qt6-charts-dev libqt6charts6 libxlsxwriter-dev
  libqt6opengl6-dev libgl-dev libegl-dev libxkbcommon-dev
  postgresql unzip
  libsqlite3-dev
  fonts-noto-cjk fonts-dejavu-core fonts-urw-base35
  qt6-translations-l10n
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

export DEBIAN_FRONTEND=noninteractive DEBCONF_NOWARNINGS=yes
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
