#!/bin/bash
# Builds the libraries of the Windows build (zlib, libxlsxwriter, ICU, Qt's qtbase) from Debian's
# source packages with MinGW-w64, once, into a cache outside the clone keyed by their versions.
# Prints the cache's prefix on the last line. Sourced settings: see scripts/windows.sh.
#
#   ZORVEL_WINDOWS_CACHE  the cache's root (default /var/cache/zorvel-windows)
#   ZORVEL_WINDOWS_NICE   "nice -n 19" or empty: how the long builds run (default nice -n 19)
#   ZORVEL_WINDOWS_JOBS   parallel jobs (default: the number of cores)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
TOOLCHAIN=$ROOT/cmake/mingw-w64.cmake
CACHE_ROOT=${ZORVEL_WINDOWS_CACHE:-/var/cache/zorvel-windows}
NICE=${ZORVEL_WINDOWS_NICE-nice -n 19}
JOBS=${ZORVEL_WINDOWS_JOBS:-$(nproc)}
TRIPLE=x86_64-w64-mingw32

# The source versions; the cache's key holds them, the compiler's and the recipe's revision, so
# a change of any of them builds a new cache beside the old one.
QT_SRC=qt6-base=6.4.2+dfsg-10
ICU_SRC=icu=72.1-3+deb12u1
ZLIB_SRC=zlib=1:1.2.13.dfsg-1
XLSX_SRC=libxlsxwriter=1.1.4-2
RECIPE=1
GCC_VERSION=$($TRIPLE-gcc-posix -dumpversion)
KEY="qt6.4.2-10_icu72.1-3u1_zlib1.2.13-1_xlsx1.1.4-2_gcc${GCC_VERSION}_r${RECIPE}"
PREFIX=$CACHE_ROOT/$KEY
SRC=$CACHE_ROOT/src
WORK=$CACHE_ROOT/work-$KEY
export ZORVEL_WINDOWS_PREFIX=$PREFIX
mkdir -p "$PREFIX" "$SRC" "$WORK"

say() { echo "[windows libs $(date +%H:%M:%S)] $*" >&2; }

# Unpacks a Debian source package (Debian's patches applied) into $WORK and prints its folder.
unpack() {
    local pin=$1 name=${1%%=*} version=${1#*=}
    local upstream=${version#*:}
    local dsc=$SRC/${name}_${upstream}.dsc
    if [ ! -f "$dsc" ]; then
        (cd "$SRC" && apt-get source -q --download-only "$pin" >&2)
    fi
    local dir=$WORK/$name
    if [ ! -d "$dir" ]; then
        dpkg-source --no-check -x "$dsc" "$dir" >&2
    fi
    echo "$dir"
}

# Runs one library's build unless its stamp says it is done; records the minutes it took.
step() {
    local name=$1
    shift
    if [ -f "$PREFIX/.$name-done" ]; then
        return
    fi
    say "building $name (log: $WORK/$name.log)"
    local start=$SECONDS rc=0
    # A subshell outside any condition, so that its first failing command stops it.
    ("$@") >"$WORK/$name.log" 2>&1 || rc=$?
    if [ $rc -ne 0 ]; then
        say "building $name failed; the end of $WORK/$name.log:"
        tail -30 "$WORK/$name.log" >&2
        exit 1
    fi
    echo "$name $(((SECONDS - start) / 60)) min" >>"$PREFIX/times.txt"
    touch "$PREFIX/.$name-done"
}

build_zlib() {
    local dir
    dir=$(unpack $ZLIB_SRC)
    cd "$dir"
    # Debian's tarball has no Windows makefile; the library is its C files, compiled and archived.
    local c
    for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
        inftrees trees uncompr zutil; do
        $NICE $TRIPLE-gcc-posix -O2 -c $c.c -o $c.o
    done
    rm -f libz.a
    $TRIPLE-ar rcs libz.a ./*.o
    install -D -m644 libz.a "$PREFIX/lib/libz.a"
    install -D -m644 zlib.h "$PREFIX/include/zlib.h"
    install -D -m644 zconf.h "$PREFIX/include/zconf.h"
}

build_xlsxwriter() {
    local dir
    dir=$(unpack $XLSX_SRC)
    # The library takes its Windows file opening (UTF-8 names through _wfopen and minizip's
    # wide file functions) only for MSVC; MinGW gets it too, so that Japanese names work.
    sed -i '/^#ifdef __MINGW32__$/,/^#endif$/d' "$dir/src/packager.c" "$dir/src/utility.c"
    cmake -S "$dir" -B "$WORK/xlsxwriter-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_INSTALL_PREFIX="$PREFIX" \
        -DBUILD_SHARED_LIBS=OFF -DUSE_SYSTEM_MINIZIP=OFF -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF \
        -DZLIB_ROOT="$PREFIX"
    $NICE cmake --build "$WORK/xlsxwriter-build" -j"$JOBS"
    cmake --install "$WORK/xlsxwriter-build"
}

build_icu() {
    local dir
    dir=$(unpack $ICU_SRC)
    # ICU's tools and data run on the build machine: a native build first, then the cross build
    # that takes them from it.
    mkdir -p "$WORK/icu-native" "$WORK/icu-cross"
    (cd "$WORK/icu-native" && "$dir/source/configure" --disable-tests --disable-samples \
        --disable-extras && $NICE make -j"$JOBS")
    (cd "$WORK/icu-cross" && "$dir/source/configure" --host=$TRIPLE \
        --with-cross-build="$WORK/icu-native" --with-data-packaging=library \
        --prefix="$PREFIX" --disable-tests --disable-samples --disable-extras \
        CC=$TRIPLE-gcc-posix CXX=$TRIPLE-g++-posix && $NICE make -j"$JOBS" && make install)
}

build_qt() {
    local dir
    dir=$(unpack $QT_SRC)
    # Only what the program and its tests use: Core, Gui, Widgets, Test, the windows and
    # offscreen platforms, the windowsvista style, PDF writing. Debian's tarball has no wintab
    # header, hence no tablet events.
    mkdir -p "$WORK/qt-build"
    cd "$WORK/qt-build"
    "$dir/configure" -prefix "$PREFIX/qt" -release -shared -xplatform win32-g++ \
        -qt-host-path /usr -nomake examples -nomake tests \
        -no-opengl -no-dbus -no-icu -no-vulkan -no-zstd -no-pkg-config \
        -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion \
        -no-feature-sql -no-feature-network -no-feature-xml -no-feature-concurrent \
        -no-feature-printsupport -no-feature-tabletevent \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    $NICE cmake --build . --parallel "$JOBS"
    cmake --install .
}

# The libraries named as arguments (default all); two runs may build different ones at once.
for name in "${@:-zlib xlsxwriter icu qt}"; do
    for one in $name; do
        step "$one" "build_$one"
    done
done
for one in zlib xlsxwriter icu qt; do
    if [ ! -f "$PREFIX/.$one-done" ]; then
        exit 0
    fi
done
rm -rf "$WORK"
say "cross libraries ready in $PREFIX"
echo "$PREFIX"
