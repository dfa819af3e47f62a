#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Selin need, when missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  clang clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  xvfb xauth openbox qt6-translations-l10n
  python3 python3-fonttools fonts-sil-ezra culmus culmus-fancy fonts-dejavu-core
  unrtf
  libpugixml-dev zlib1g-dev
  desktop-file-utils appstream shared-mime-info lintian dpkg-dev bash-completion fontconfig
)

# The sanitizer and fuzzer runtime of the clang in use (clang-14 on Debian 12): its version is
# asked of the installed clang, or else of the clang package's dependency; when neither says,
# the runtime of the distribution's default clang.
clang_major() {
  if command -v clang >/dev/null; then
    clang --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1
  else
    apt-cache depends clang 2>/dev/null | sed -n 's/.*Depends: clang-\([0-9][0-9]*\)$/\1/p' |
      head -n 1
  fi
}
clang_version=$(clang_major || true)
packages+=("libclang-rt${clang_version:+-$clang_version}-dev")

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
