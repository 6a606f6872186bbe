#!/usr/bin/env bash
# Installs the Debian 12 packages Springline builds and tests with, only those that are missing.
set -euo pipefail

# Checked on a minbase Debian 12 by scripts/pristine-check.sh: a package missing here fails there first.
packages=(
    # the tool chain
    build-essential cmake pkg-config
    # the libraries we build on (date: local calendar days of the player data; curl is for the network code to come)
    libsdl2-dev libsdl2-ttf-dev libfreetype-dev libharfbuzz-dev libpng-dev fonts-dejavu-core
    libbox2d-dev nlohmann-json3-dev libsqlite3-dev libssl-dev libcurl4-openssl-dev
    libcli11-dev libhowardhinnant-date-dev libutfcpp-dev libfmt-dev
    # tests and benchmarks: the cipher tests check against the openssl and python3 commands; the include
    # layer check in test.sh is a python3 script too
    libgtest-dev libbenchmark-dev openssl python3 time
    # the formatting check in test.sh
    clang-format
    # the desktop entry and AppStream metainfo checks in test.sh
    desktop-file-utils appstream
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    if [[ "$status" != "installed" ]]; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

if ((EUID == 0)); then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "install-deps: missing packages (${missing[*]}) and not root, and sudo is not available" >&2
    exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update; then
    echo "install-deps: apt-get update failed" >&2
    exit 1
fi
if ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"; then
    echo "install-deps: apt-get install failed for: ${missing[*]}" >&2
    exit 1
fi
