#!/usr/bin/env bash
# Installs the Debian packages the project needs, and only those that are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build
  libxerces-c-dev libboost-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev lld ccache
  libxml2-utils xsltproc unrtf python3 openssl
  chromium
  qt6-base-dev qt6-svg-dev qtkeychain-qt6-dev libqscintilla2-qt6-dev xvfb xauth
  libx11-dev libxext-dev
  poppler-utils emf2svg
  unixodbc-dev odbc-postgresql odbc-mariadb
  postgresql mariadb-server
  nodejs
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm comes with some builds of nodejs; Debian's own nodejs needs its package.
if ! command -v npm >/dev/null 2>&1; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends npm
fi

# The independent SQL parsers the front ends' tests run their scripts
# through, for the families without a server here (locked versions).
root="$(cd "$(dirname "$0")/.." && pwd)"
for dialect in "$root"/testing/sql-dialects/*/; do
  if [ -f "$dialect/package-lock.json" ] && [ ! -d "$dialect/node_modules" ]; then
    (cd "$dialect" && npm ci --ignore-scripts --no-audit --no-fund --silent)
  fi
done
