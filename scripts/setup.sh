#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Selin need, when missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  xvfb xauth openbox qt6-translations-l10n
  python3 python3-fonttools fonts-sil-ezra culmus culmus-fancy fonts-dejavu-core
  unrtf
  libpugixml-dev zlib1g-dev
  desktop-file-utils appstream shared-mime-info lintian dpkg-dev bash-completion fontconfig
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]} (apt-get; this takes a few minutes)"
  SUDO=""
  if [ "$(id -u)" != 0 ] && command -v sudo >/dev/null; then SUDO=sudo; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
