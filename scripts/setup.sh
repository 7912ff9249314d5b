#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail

# Compilers and build tools; the test and benchmark libraries; the libraries the engine links (cairo's
# FreeType header pulls in fontconfig's); javac and java for the Java part, from the full JDK because
# CMake's JNI module also requires its AWT header and library; the fonts the font map names (DejaVu
# Sans Condensed Bold is in fonts-dejavu-extra); the time zones the clock tests set.
packages=(
  gcc g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libpugixml-dev libcairo2-dev libfreetype-dev libfontconfig-dev nlohmann-json3-dev
  default-jdk
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation
  tzdata
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
