#!/usr/bin/env bash
# Installs the Debian packages Quillmoor needs to build and test, when any are missing; with --fuzz,
# also what the fuzz preset needs.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config
          libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
          nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-wqy-microhei)
# The fuzz preset also needs clang and its sanitizer runtimes.
if [ "${1:-}" = "--fuzz" ]; then
    packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
    echo "Quillmoor needs these Debian packages, but this machine has no apt-get: ${missing[*]}" >&2
    exit 1
fi

if [ "$(id -u)" -eq 0 ]; then
    run=()
elif command -v sudo >/dev/null 2>&1; then
    run=(sudo)
else
    echo "Installing ${missing[*]} needs root: run this as root or with sudo available." >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq || true
if ! "${run[@]}" apt-get install -y -qq "${missing[@]}"; then
    echo "Could not install ${missing[*]}; install them by hand and run this again." >&2
    exit 1
fi
