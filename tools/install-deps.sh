#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and fuzzing need.
# Quiet and quick when everything is already there.
set -euo pipefail

packages=(
    cmake g++ make
    qt6-base-dev libgl-dev
    libabsl-dev # the flat hash table of the key index
    libgtest-dev libgmock-dev libbenchmark-dev
    php-cli
    clang libclang-rt-14-dev clang-format
    fonts-wine # Wine's Tahoma: the captions fit their designed sizes
    xvfb xauth # the virtual display of tools/screenshot.sh
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    if [[ "$status" != "install ok installed" ]]; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

if ((EUID == 0)); then
    as_root=()
elif command -v sudo >/dev/null; then
    as_root=(sudo)
else
    echo "install-deps: missing packages (${missing[*]}) and neither root nor sudo is available" >&2
    exit 1
fi

echo "install-deps: installing ${missing[*]}"
# Another apt run on the machine holds the lock for a while; wait for it instead of failing.
apt_options=(-o DPkg::Lock::Timeout=600 -q)
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" install -y --no-install-recommends \
    "${missing[@]}"
