#!/usr/bin/env bash
# Installs every Debian 12 package the project builds, tests and runs with.
# Does nothing when all of them are present already.
set -euo pipefail

packages=(
  cmake ninja-build g++ lld ccache pkg-config
  qtbase5-dev qtbase5-dev-tools libqt5sql5-sqlite
  qttools5-dev qttools5-dev-tools qttranslations5-l10n
  libdocopt-dev libhidapi-dev sqlite3 libsqlite3-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 xvfb xauth clang python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
