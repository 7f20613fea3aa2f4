#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev
  libzip-dev zlib1g-dev libdeflate-dev libcurl4-openssl-dev libjpeg62-turbo-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # The series benchmark compares with QCustomPlot (its Qt 6 build).
  libqcustomplot-dev
  fonts-liberation2
  # The FTP tests' server: pyftpdlib, its TLS (pyOpenSSL) and the throwaway certificate (cryptography).
  python3-pyftpdlib python3-openssl python3-cryptography
  # The printing tests read the text of the PDF pages they print.
  poppler-utils
  # The data-file tests check that another ZIP reader accepts the archives saved.
  unzip
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
