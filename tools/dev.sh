#!/usr/bin/env bash
# Install what is missing, build, and start a program or run every test.
#   bash tools/dev.sh start [LumoCalc|LumoQuiz|LumoCode] [document]
#   bash tools/dev.sh test
#   bash tools/dev.sh build
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${LUMO_BUILD_DIR:-$root/build}

apt_packages=(
    build-essential cmake ninja-build pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-webengine-dev libqt6webenginecore6-bin qt6-svg-dev libgl-dev
    libsqlite3-dev sqlite3 zlib1g-dev libsodium-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    libjs-jquery qt6-translations-l10n
    chromium
    xvfb xauth fonts-dejavu-core fonts-noto-core
    desktop-file-utils xdg-utils shared-mime-info libfile-mimeinfo-perl dpkg-dev file
)

install_deps() {
    local missing=()
    for p in "${apt_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    # Node may come from elsewhere than Debian (with its own npm); only a
    # machine without it gets Debian's.
    command -v node >/dev/null 2>&1 || missing+=(nodejs)
    command -v npm >/dev/null 2>&1 || missing+=(npm)
    if ((${#missing[@]})); then
        echo "Installiere: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo=sudo
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
    if [ -f "$root/tests/browser/package.json" ] && [ ! -d "$root/tests/browser/node_modules" ]; then
        (cd "$root/tests/browser" && npm ci --no-audit --no-fund --loglevel=error)
    fi
}

build() {
    # Warnings and errors of the configure stay visible (a test run without
    # its browser tests stops here, saying what is missing).
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo --log-level=WARNING
    cmake --build "$build" -j"$(nproc)"
}

cmd=${1:-test}
shift || true
case "$cmd" in
    deps) install_deps ;;
    build) install_deps; build ;;
    start)
        install_deps; build
        program=${1:-LumoCalc}
        shift || true
        if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
            echo "Kein Bildschirm gefunden: starte $program in einem virtuellen X-Server (xvfb-run)."
            exec xvfb-run -a "$build/bin/$program" "$@"
        fi
        exec "$build/bin/$program" "$@"
        ;;
    test)
        install_deps; build
        cd "$build"
        export QTWEBENGINE_DISABLE_SANDBOX=1 QT_QPA_PLATFORM=offscreen
        ctest --output-on-failure -j"$(nproc)" --timeout 600
        ;;
    *) echo "Aufruf: bash tools/dev.sh start|test|build|deps" >&2; exit 2 ;;
esac
