#!/usr/bin/env bash
# Checks a Debian package of Tarnwick as Debian and a new user would: the desktop entry and the
# AppStream file validate, lintian finds no error, the package installs with apt-get, its programs
# work from /usr/bin, the window program's first start in a fresh home keeps its files there and
# says nothing, and a removal leaves none of the package's files behind.
# Installing and removing change this machine: a copy installed before is removed first.
#   bash scripts/check-package.sh build/package/tarnwick_VERSION_ARCH.deb
set -euo pipefail
deb=$(realpath "$1")
package=$(dpkg-deb -f "$deb" Package)
version=$(dpkg-deb -f "$deb" Version)
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "check-package: $*" >&2
    exit 1
}
installed() {
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ]
}

# The window program's first start, offscreen, by a user (not root, where this runs as root) in a
# fresh home: it must make its data folder in ~/.local/share/tarnwick, open its window and its
# browser there and go on running, printing nothing but what the offscreen platform itself says
# (it has no OpenGL, no tray and no window manager).
first_start() {
    local home="$work/home" user=() pid data started=""
    mkdir -m 700 "$home" "$home/run"
    if [ "$(id -u)" -eq 0 ]; then
        chmod 755 "$work"
        chown -R nobody:nogroup "$home"
        user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    data="$home/.local/share/tarnwick"
    "${user[@]}" env -i HOME="$home" XDG_RUNTIME_DIR="$home/run" PATH=/usr/bin:/bin LANG=C.UTF-8 \
        QT_QPA_PLATFORM=offscreen /usr/bin/tarnwick 2>"$work/first-start.err" &
    pid=$!
    for _ in $(seq 120); do
        kill -0 "$pid" 2>/dev/null || break
        if [ -e "$data/tarnwick.lock" ] && [ -d "$data/webengine" ]; then
            started=yes
            break
        fi
        sleep 0.5
    done
    # The window shows right after its browser profile is made; a start that fails does so then.
    [ -n "$started" ] && sleep 3
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" || true
        cat "$work/first-start.err" >&2
        fail "the window program ended at its first start"
    fi
    kill -TERM "$pid"
    wait "$pid" || true
    [ -n "$started" ] || fail "no data folder in $data after 60 s"
    local said
    said=$(sed '/^WebEngineContext used before/,/^No suitable graphics backend found$/d' "$work/first-start.err" |
        grep -Ev '^$|^This plugin does not support propagateSizeHints\(\)$|systemTrayWindowChanged' || true)
    [ -z "$said" ] || fail "the window program's first start said: $said"
}

echo "-- the desktop entry and the AppStream file"
dpkg-deb -x "$deb" "$work/contents"
desktop-file-validate "$work"/contents/usr/share/applications/*.desktop
appstreamcli validate --no-net "$work"/contents/usr/share/metainfo/*.metainfo.xml

echo "-- lintian"
lintian --fail-on error --display-info "$deb"

echo "-- install"
if installed; then
    $SUDO apt-get remove -y -q "$package" >/dev/null
fi
$SUDO apt-get install -y -q --no-install-recommends "$deb" >/dev/null
installed || fail "$package is not installed"
files=$(dpkg-query -L "$package")

echo "-- the installed programs"
[ "$(/usr/bin/tarnwick-cli --version)" = "tarnwick-cli $version" ] || fail "tarnwick-cli --version: not $version"
[ "$(/usr/bin/tarnwick --version)" = "tarnwick $version" ] || fail "tarnwick --version: not $version"
man -w tarnwick-cli tarnwick
found=$(printf 'mail info@shop.example.cn or 13912345678\n' | /usr/bin/tarnwick-cli extract --kind email,mobile --format csv)
[ "$found" = $'kind,value,line\r\nemail,info@shop.example.cn,1\r\nmobile,13912345678,1\r' ] ||
    fail "tarnwick-cli extract found: $found"
/usr/bin/tarnwick-cli harvest --help >/dev/null || fail "tarnwick-cli harvest cannot start its browser program"

echo "-- the window program's first start"
first_start

echo "-- remove"
$SUDO apt-get remove -y -q "$package" >/dev/null
! installed || fail "$package is still installed"
# Neither the package's own files nor any file the programs made beside them (the data folder
# of a run as root included) may stay.
left=()
while IFS= read -r file; do
    if [ -e "$file" ] && [ ! -d "$file" ]; then
        left+=("$file")
    fi
done <<<"$files"
mapfile -t -O ${#left[@]} left < <(find /usr -name '*tarnwick*')
[ ${#left[@]} -eq 0 ] || fail "left behind: ${left[*]}"
echo "package $package $version: all checks passed"
