#!/usr/bin/env bash
# Install what is missing, build, and start a program or run the tests.
#   bash tools/dev.sh start [LumoCalc|LumoQuiz|LumoCode] [document]
#   bash tools/dev.sh test             build (without benchmarks) and run the whole suite
#   bash tools/dev.sh build
#   bash tools/dev.sh sanitize         the suite under ASan/UBSan without the browser and install
#                                      tests, every fuzz corpus replayed, 20 s of fuzzing each
#   bash tools/dev.sh fuzz [SECONDS]   each fuzz target SECONDS long (default 60)
#   bash tools/dev.sh deps             install whatever any of these needs, nothing else
#   bash tools/dev.sh layers           every include runs down the layers of docs/ARCHITECTURE.md
# LUMO_BUILD_BENCH=ON builds the benchmarks into build/bench/bin as well.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${LUMO_BUILD_DIR:-$root/build}

apt_packages=(
    build-essential cmake ninja-build pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-webengine-dev libqt6webenginecore6-bin qt6-svg-dev libgl-dev
    libsqlite3-dev sqlite3 zlib1g-dev libsodium-dev
    libgtest-dev libgmock-dev googletest
    libjs-jquery qt6-translations-l10n
    chromium
    xvfb xauth fonts-dejavu-core fonts-noto-core fonts-noto-mono fonts-urw-base35
    desktop-file-utils xdg-utils shared-mime-info libfile-mimeinfo-perl dpkg-dev file lintian appstream
    poppler-utils unzip
)
# Only the benchmarks and the fuzz targets need these; the test command
# leaves them out.
bench_packages=(libbenchmark-dev)
fuzz_packages=(clang libclang-rt-14-dev)

# install_deps [PACKAGE...]: the common packages, and those named.
install_deps() {
    local missing=()
    for p in "${apt_packages[@]}" "$@"; do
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

# The compiler cache, where one is installed, makes a second build of the
# same sources nearly free.
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# The tree of start, build and test: no benchmarks unless LUMO_BUILD_BENCH=ON,
# the test programs compiled in batches, and debug information of lines and
# functions only (-g1: backtraces keep their lines, and a test source
# compiles in about a quarter less time than with the full information).
bench=${LUMO_BUILD_BENCH:-OFF}
build_deps() {
    if [ "$bench" = ON ]; then install_deps "${bench_packages[@]}"; else install_deps; fi
}

build() {
    # Warnings and errors of the configure stay visible (a test run without
    # its browser tests stops here, saying what is missing).
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo --log-level=WARNING \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
        -DLUMO_BUILD_BENCH="$bench" -DLUMO_UNITY_TESTS=ON "${launcher[@]}"
    cmake --build "$build" -j"$(nproc)"
}

# The sanitizers' settings for every instrumented run: stop at the first
# report. Qt and the graphics stack keep memory until exit on purpose, so
# leaks are not reported.
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

fuzz_targets=(compiler archive charcodes update document browsermessage questionbank moodlexml)

# The libFuzzer targets in build-fuzz/ (clang, AddressSanitizer and UBSan).
fuzz_build() {
    (cd "$root" && cmake --preset fuzz --log-level=WARNING "${launcher[@]}" >/dev/null)
    cmake --build "$root/build-fuzz" -j"$(nproc)" --target lumo_fuzz_all
}

# Runs $1 (a target and its arguments), showing its summary lines, or its
# whole end when it fails.
fuzz_exec() {
    local log=$root/build-fuzz/fuzz/last.log rc=0
    (cd "$root/build-fuzz" && "$@") >"$log" 2>&1 || rc=$?
    grep -E '^#[0-9]+[[:space:]]+DONE|^stat::number_of_executed_units|^Executed .* in' "$log" | tail -n 3 || true
    if ((rc)); then
        tail -n 80 "$log"
        return 1
    fi
}

# Runs every seed input of each target once.
fuzz_replay() {
    local t
    for t in "${fuzz_targets[@]}"; do
        echo "Korpus $t"
        fuzz_exec "$root/build-fuzz/fuzz/lumo_fuzz_$t" "$root/tests/fuzz/$t"/*
    done
}

# Fuzzes each target for $1 seconds on a fresh copy of its seed corpus.
fuzz_run() {
    local seconds=$1 t work
    for t in "${fuzz_targets[@]}"; do
        work=$root/build-fuzz/corpus/$t
        rm -rf "$work" && mkdir -p "$work" && cp "$root/tests/fuzz/$t"/* "$work"/
        echo "Fuzz $t: $seconds s"
        fuzz_exec "$root/build-fuzz/fuzz/lumo_fuzz_$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
            -print_final_stats=1 "$work"
    done
}

# The suite under AddressSanitizer and UBSan, then each fuzz corpus replayed
# and each target fuzzed for 20 seconds. The browser tests (Node driving
# Chromium) and the install tests run no instrumented code, so the preset
# leaves them out.
sanitize() {
    cd "$root"
    export QTWEBENGINE_DISABLE_SANDBOX=1 QT_QPA_PLATFORM=offscreen
    echo "Testsuite unter AddressSanitizer und UBSan"
    cmake --preset asan --log-level=WARNING "${launcher[@]}"
    cmake --build "$root/build-asan" -j"$(nproc)"
    ctest --preset asan -j"$(nproc)"
    echo "Fuzzing"
    fuzz_build
    fuzz_replay
    fuzz_run 20
}

# Every include of the sources (tests, benchmarks and tools aside) against
# the layer order that docs/ARCHITECTURE.md states.
layers() {
    cd "$root"
    git grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' -- '*.cpp' '*.h' '*.c' \
        ':!tests' ':!bench' ':!tools' \
        | awk -f tools/layers.awk docs/ARCHITECTURE.md -
}

cmd=${1:-test}
shift || true
case "$cmd" in
    deps) install_deps "${bench_packages[@]}" "${fuzz_packages[@]}" ;;
    layers) layers ;;
    build) build_deps; build ;;
    start)
        build_deps; build
        program=${1:-LumoCalc}
        shift || true
        if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
            echo "Kein Bildschirm gefunden: starte $program in einem virtuellen X-Server (xvfb-run)."
            exec xvfb-run -a "$build/bin/$program" "$@"
        fi
        exec "$build/bin/$program" "$@"
        ;;
    test)
        build_deps; build
        cd "$build"
        export QTWEBENGINE_DISABLE_SANDBOX=1 QT_QPA_PLATFORM=offscreen
        ctest --output-on-failure -j"$(nproc)" --timeout 600
        ;;
    sanitize)
        install_deps "${fuzz_packages[@]}"
        sanitize
        ;;
    fuzz)
        install_deps "${fuzz_packages[@]}"
        fuzz_build
        fuzz_run "${1:-60}"
        ;;
    *) echo "Aufruf: bash tools/dev.sh start|test|build|deps|layers|sanitize|fuzz" >&2; exit 2 ;;
esac
