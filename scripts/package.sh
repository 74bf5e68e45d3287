#!/usr/bin/env bash
# Makes the Debian package tarnwick_VERSION_ARCH.deb in build/package/ (or $BUILD_DIR/package/)
# from the build there, building first what is missing, and prints its path. The package's files
# come from the install rules (CPack, cmake/Package.cmake); its version is project()'s.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}

bash scripts/setup.sh >&2
bash scripts/build.sh >&2
rm -f "$BUILD_DIR"/package/*.deb
cpack --config "$BUILD_DIR/CPackConfig.cmake" -B "$BUILD_DIR/package" >&2
ls "$BUILD_DIR"/package/*.deb
