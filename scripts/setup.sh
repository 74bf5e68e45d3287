#!/usr/bin/env bash
# Installs from Debian's packages everything Tarnwick needs to build, run and test.
# Idempotent: packages already present are skipped, so a second run takes a second or two.
set -euo pipefail

PACKAGES=(
    # toolchain
    build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format
    # libraries
    qt6-base-dev qt6-webengine-dev libqt6svg6 libicu-dev libjpeg62-turbo-dev libpsl-dev
    libcli11-dev nlohmann-json3-dev libx11-dev libssl-dev libsqlite3-dev libboost1.81-dev
    # Qt's own Chinese texts (file dialogs, standard buttons)
    qt6-translations-l10n
    # tests and benchmarks
    googletest libgtest-dev libgmock-dev libbenchmark-dev python3 openssl time
    # the results store's export is measured against SQLite's own command line
    sqlite3
    # the man page of tarnwick-cli, generated at build time
    help2man
    # headless desktop and fonts (the interface is Chinese)
    xvfb xauth fonts-wqy-zenhei
    # the Debian package (scripts/package.sh) and its checks (scripts/check-package.sh)
    dpkg-dev file lintian desktop-file-utils appstream man-db
)

missing=()
for pkg in "${PACKAGES[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
    [ "$status" = "installed" ] || missing+=("$pkg")
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "setup: all ${#PACKAGES[@]} packages present"
    exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
