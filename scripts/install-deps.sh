#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Idempotent: when
# everything is present it changes nothing and does not touch the network.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config clang-format-14 ccache
  libprotobuf-dev protobuf-compiler
  libcurl4-openssl-dev
  libsqlite3-dev
  nlohmann-json3-dev
  libssl-dev
  libpng-dev libjpeg62-turbo-dev
  libcpp-httplib-dev
  libgtest-dev libgmock-dev
  libbenchmark-dev
  clang-14 libclang-rt-14-dev
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
