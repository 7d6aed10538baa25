#!/usr/bin/env bash
# The Windows build, from this Debian machine: installs what it needs from Debian, builds the
# cross libraries once into a cache outside the clone (scripts/windows/libs.sh), builds the
# program, its manual, its postal dictionary and its tests with MinGW-w64 into build-windows/,
# runs the Windows tests under Wine, and ends with build-windows/ZorvelList-<version>-setup.exe
# and build-windows/ZorvelList-<version>.zip. The last line counts the checks:
# "N passed, M failed".
#
#   ZORVEL_WINDOWS_CACHE  the cross libraries' and Wine prefix's cache (/var/cache/zorvel-windows)
#   ZORVEL_WINDOWS_BUILD  the build folder (build-windows/ in the clone)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${ZORVEL_WINDOWS_BUILD:-$ROOT/build-windows}"
export ZORVEL_WINDOWS_CACHE="${ZORVEL_WINDOWS_CACHE:-/var/cache/zorvel-windows}"
export ZORVEL_WINEPREFIX="${ZORVEL_WINEPREFIX:-$ZORVEL_WINDOWS_CACHE/wine}"
WINE="$ROOT/scripts/windows/wine.sh"
PACKAGES=(cmake ninja-build dpkg-dev g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
          mingw-w64-tools wine64 nsis qt6-base-dev qt6-base-dev-tools googletest
          fonts-ipafont-gothic fonts-ipafont-mincho fonts-ipaexfont-mincho xvfb xauth xdotool x11-apps imagemagick zip unzip)
START=$SECONDS

say() { echo "[windows $(date +%H:%M:%S)] $*"; }
as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# --- What the build needs from Debian ---

install_missing() {
    local missing=() p
    for p in "${PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    # The libraries' sources come with apt-get source, which needs deb-src entries.
    local sources=0
    if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        say "adding Debian's source packages (deb-src) for bookworm"
        as_root tee /etc/apt/sources.list.d/zorvel-deb-src.sources >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
        sources=1
    fi
    if [ ${#missing[@]} -gt 0 ] || [ $sources = 1 ]; then
        say "installing: ${missing[*]:-(source lists only)}"
        as_root apt-get update -q
        if [ ${#missing[@]} -gt 0 ]; then
            as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
        fi
    fi
}

# --- Wine ---

wine_prefix() {
    if [ ! -f "$ZORVEL_WINEPREFIX/system.reg" ]; then
        say "creating the Wine prefix $ZORVEL_WINEPREFIX"
        mkdir -p "$ZORVEL_WINEPREFIX"
        WINEPREFIX=$ZORVEL_WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
            wineboot -i >/dev/null 2>&1
    fi
    # A fresh prefix has no Japanese font: every text would show as boxes.
    local fonts=$ZORVEL_WINEPREFIX/drive_c/windows/Fonts
    mkdir -p "$fonts"
    cp -u /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf "$fonts/"
}

# --- The build ---

# The DLLs every executable of the build needs, beside it: Qt, its plugins, ICU, the MinGW
# runtime. The program folder takes the same, less Qt's test library.
RUNTIME_DLLS=()
collect_runtime() {
    local gcc_dir
    gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
    RUNTIME_DLLS=(
        "$PREFIX/qt/bin/Qt6Core.dll" "$PREFIX/qt/bin/Qt6Gui.dll" "$PREFIX/qt/bin/Qt6Widgets.dll"
        "$PREFIX"/bin/icuuc*.dll "$PREFIX"/bin/icuin*.dll "$PREFIX"/bin/icudt*.dll
        "$gcc_dir/libstdc++-6.dll" "$gcc_dir/libgcc_s_seh-1.dll"
        /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll)
}

# copy_runtime FOLDER [test]: the DLLs, plugins and fonts into FOLDER (with Qt6Test.dll for
# "test").
copy_runtime() {
    local to=$1
    mkdir -p "$to/platforms" "$to/styles"
    cp -u "${RUNTIME_DLLS[@]}" "$to/"
    cp -u "$PREFIX/qt/plugins/platforms/qwindows.dll" "$PREFIX/qt/plugins/platforms/qoffscreen.dll" \
        "$to/platforms/"
    cp -u "$PREFIX/qt/plugins/styles/qwindowsvista.dll" "$to/styles/"
    # The fonts of the window, labels and postcards (loaded from the program folder), so that
    # the program looks and prints as on Linux.
    mkdir -p "$to/fonts"
    cp -u /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf \
        /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf \
        /usr/share/fonts/opentype/ipaexfont-mincho/ipaexm.ttf "$to/fonts/"
    if [ "${2:-}" = test ]; then cp -u "$PREFIX/qt/bin/Qt6Test.dll" "$to/"; fi
}

build_windows() {
    local launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    if [ ! -f "$BUILD/CMakeCache.txt" ]; then
        cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake" \
            -DCMAKE_PREFIX_PATH="$PREFIX/qt;$PREFIX" -DQT_HOST_PATH=/usr \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DICU_ROOT="$PREFIX" \
            -DCMAKE_CROSSCOMPILING_EMULATOR="$WINE" "${launcher[@]}"
    fi
    copy_runtime "$BUILD" test
    cmake --build "$BUILD" -j"$(nproc)" --target zorvel zorvel_manual manual postal_dictionary \
        zorvel_unit zorvel-scenario zorvel-same-bytes zorvel_bench
}

# --- Checks ---

PASSED=0
FAILED=0
FAILURES=()
pass() {
    PASSED=$((PASSED + ${2:-1}))
    say "passed: $1"
}
fail() {
    FAILED=$((FAILED + 1))
    FAILURES+=("$1")
    say "FAILED: $1"
}

check_unit() {
    local log=$BUILD/unit.log excluded
    excluded=$(sed -n '/^set(WINDOWS_EXCLUDED_UNIT_TESTS/,/)/p' "$ROOT/tests/CMakeLists.txt" |
        grep -oE '[A-Za-z0-9_]+\.[A-Za-z0-9_]+' | paste -sd: -)
    if (cd "$BUILD" && "$WINE" ./zorvel_unit.exe "--gtest_filter=-$excluded") >"$log" 2>&1; then
        local n
        n=$(grep -oE '^\[  PASSED  \] [0-9]+' "$log" | grep -oE '[0-9]+$' || echo 0)
        pass "unit tests ($n)" "$n"
    else
        grep -E '^\[  FAILED  \]' "$log" | sort -u | head -30 || true
        fail "unit tests (see $log)"
    fi
    say "not built for Windows (they drive POSIX themselves; tests/CMakeLists.txt):"
    sed -n '/^set(WINDOWS_EXCLUDED_UNIT_SOURCES/,/)/p' "$ROOT/tests/CMakeLists.txt" |
        grep -oE 'unit/[A-Za-z]+\.cpp +#.*' | sed 's/^/    /'
    sed -n '/^set(WINDOWS_EXCLUDED_UNIT_TESTS/,/)/p' "$ROOT/tests/CMakeLists.txt" |
        grep -oE '[A-Za-z0-9_]+\.[A-Za-z0-9_]+\)? +#.*' | sed 's/) / /; s/^/    /'
}

check_scenarios() {
    local log=$BUILD/scenarios.log scripts=()
    local f
    for f in "$ROOT"/tests/scenarios/*.scn; do scripts+=("$f"); done
    (cd "$BUILD" && "$WINE" ./zorvel-scenario.exe -platform offscreen "${scripts[@]}") \
        >"$log" 2>&1 || true
    local ok bad
    ok=$(grep -cE ': passed$' "$log" || true)
    bad=$(grep -cvE ': passed$|^[0-9]+ passed, [0-9]+ failed' "$log" || true)
    if [ "$ok" -eq "${#scripts[@]}" ]; then
        pass "scenarios ($ok)" "$ok"
    else
        grep -vE ': passed$' "$log" | head -40 || true
        PASSED=$((PASSED + ok))
        fail "scenarios: $((${#scripts[@]} - ok)) of ${#scripts[@]} did not pass (see $log)"
    fi
}

# Two Wine processes (and a third killed while it holds the lock) on one data file: the sharing
# stress test of the Linux build, once it starts its processes through a seam that Windows has
# too (it forks them today).
check_sharing() {
    if [ -f "$BUILD/zorvel-sharing-stress.exe" ]; then
        local log=$BUILD/sharing-stress.log
        if (cd "$BUILD" && "$WINE" ./zorvel-sharing-stress.exe 2 200) >"$log" 2>&1 &&
            grep -q 'all checks passed' "$log"; then
            pass "sharing through the lock: $(tail -1 "$log" | tr -d '\r')"
            return
        fi
        tail -20 "$log"
    fi
    fail "sharing between Wine processes: zorvel-sharing-stress is not built for Windows (it forks)"
}

# The Linux build's targets that the comparisons need, in build/ as test.sh makes it.
build_linux() {
    if [ ! -f "$ROOT/build/CMakeCache.txt" ]; then
        cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    fi
    cmake --build "$ROOT/build" -j"$(nproc)" --target "$@" >/dev/null
}

# The same bytes from the Linux and the Windows build: the data file, the roster in every sort
# order, the CSV exports.
check_same_bytes() {
    build_linux zorvel-same-bytes
    rm -rf "$BUILD/same-linux" "$BUILD/same-windows"
    "$ROOT/build/tests/zorvel-same-bytes" "$BUILD/same-linux" >/dev/null
    (cd "$BUILD" && "$WINE" ./zorvel-same-bytes.exe same-windows) >/dev/null 2>&1
    local f differ=0 n=0
    for f in $(cd "$BUILD/same-linux" && find . -type f | sort); do
        n=$((n + 1))
        if ! cmp -s "$BUILD/same-linux/$f" "$BUILD/same-windows/$f"; then
            echo "    differs or missing on Windows: $f"
            differ=1
        fi
    done
    if [ "$n" -gt 0 ] && [ "$differ" = 0 ]; then
        pass "same bytes on Linux and Windows ($n files: data file, sort orders, CSV exports)"
    else
        fail "same bytes on Linux and Windows"
    fi
}

# The benchmark at 100,000 entries under Wine beside the Linux build on the same machine: load,
# save and sort within 1.5 times the Linux figures.
bench_figures() {
    sed -nE 's/^(LoadRoster|SaveRoster) +([0-9.]+) ms.*/\1 \2/p; s/^sort by (.*): +([0-9.]+) ms.*/sort-\1 \2/p' "$1" |
        tr -d ' \r' | sed -E 's/^([A-Za-z]+)([0-9])/\1 \2/; s/^(sort-[^0-9]*)([0-9])/\1 \2/'
}
check_bench() {
    local linux=$ROOT/build/bench/zorvel_bench
    build_linux zorvel_bench
    "$linux" 100000 store sort >"$BUILD/bench-linux.log" 2>&1
    (cd "$BUILD" && "$WINE" ./zorvel_bench.exe 100000 store sort) >"$BUILD/bench-windows.log" 2>&1
    local missed=0 name ms base ratio count=0
    while read -r name ms; do
        base=$(bench_figures "$BUILD/bench-linux.log" | awk -v n="$name" '$1 == n {print $2}')
        [ -n "$base" ] || continue
        ratio=$(awk -v a="$ms" -v b="$base" 'BEGIN {printf "%.2f", a / b}')
        count=$((count + 1))
        if awk -v r="$ratio" 'BEGIN {exit !(r > 1.5)}'; then
            missed=1
            echo "    $name: Windows $ms ms, Linux $base ms, ratio $ratio (target <= 1.5, MISSED)"
        else
            echo "    $name: Windows $ms ms, Linux $base ms, ratio $ratio (target <= 1.5)"
        fi
    done < <(bench_figures "$BUILD/bench-windows.log")
    if [ "$count" -ge 5 ] && [ "$missed" = 0 ]; then
        pass "benchmark under Wine at 100,000 entries within 1.5x Linux"
    else
        cat "$BUILD/bench-windows.log"
        fail "benchmark under Wine ($count figures compared; see $BUILD/bench-windows.log)"
    fi
}

# --- Packages ---

VERSION=$(sed -nE 's/^project\(zorvel VERSION ([0-9.]+).*/\1/p' "$ROOT/CMakeLists.txt")

package() {
    local stage=$BUILD/package/ZorvelList
    rm -rf "$BUILD/package"
    mkdir -p "$stage"
    cp "$BUILD/zorvel.exe" "$BUILD/manual.pdf" "$BUILD/postal.dat" "$stage/"
    copy_runtime "$stage"
    rm -f "$BUILD/ZorvelList-$VERSION.zip"
    (cd "$BUILD/package" && zip -qr "$BUILD/ZorvelList-$VERSION.zip" ZorvelList)
    # The installer's lists of the program's files: what an upgrade replaces and the uninstaller
    # removes, and nothing else.
    local f dir
    : >"$BUILD/package/files.nsh"
    : >"$BUILD/package/unfiles.nsh"
    for dir in $(cd "$stage" && find . -type d | sort); do
        dir=${dir#.}
        echo "SetOutPath \"\$INSTDIR${dir//\//\\}\"" >>"$BUILD/package/files.nsh"
        for f in $(cd "$stage$dir" && find . -maxdepth 1 -type f | sort); do
            f=${f#./}
            echo "File \"$stage$dir/$f\"" >>"$BUILD/package/files.nsh"
            echo "Delete \"\$INSTDIR${dir//\//\\}\\$f\"" >>"$BUILD/package/unfiles.nsh"
        done
    done
    for dir in $(cd "$stage" && find . -mindepth 1 -type d | sort -r); do
        dir=${dir#.}
        echo "RMDir \"\$INSTDIR${dir//\//\\}\"" >>"$BUILD/package/unfiles.nsh"
    done
    echo "SetOutPath \"\$INSTDIR\"" >>"$BUILD/package/files.nsh"
    makensis -V2 -DVERSION="$VERSION" -DSTAGE="$stage" \
        -DOUTFILE="$BUILD/ZorvelList-$VERSION-setup.exe" "$ROOT/scripts/windows/installer.nsi"
}

install_missing
say "cross libraries"
PREFIX=$(bash "$ROOT/scripts/windows/libs.sh" | tail -1)
export ZORVEL_WINDOWS_PREFIX=$PREFIX
collect_runtime
wine_prefix
say "building into $BUILD"
build_windows
say "build done after $(((SECONDS - START) / 60)) min"

check_unit
check_scenarios
check_sharing
check_same_bytes
check_bench
package
if [ -f "$BUILD/ZorvelList-$VERSION-setup.exe" ] && [ -f "$BUILD/ZorvelList-$VERSION.zip" ]; then
    pass "installer ZorvelList-$VERSION-setup.exe and ZorvelList-$VERSION.zip"
else
    fail "installer or zip missing"
fi
for extra in "$ROOT"/scripts/windows/check-*.sh; do
    if bash "$extra" "$BUILD" "$VERSION"; then pass "$(basename "$extra" .sh)"; else fail "$(basename "$extra" .sh)"; fi
done

say "finished after $(((SECONDS - START) / 60)) min"
for f in "${FAILURES[@]}"; do echo "failed: $f"; done
echo "$PASSED passed, $FAILED failed"
[ "$FAILED" -eq 0 ]
