# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=sh disable=SC2034
# Shared by run.sh and test.sh: packages and the build.
BUILD_PACKAGES="cmake make g++ pkg-config qt6-base-dev qt6-qpa-plugins libjpeg62-turbo-dev libarchive-dev zlib1g-dev fonts-dejavu-core qt6-translations-l10n qt6-image-formats-plugins"
# The build draws the icon's sizes from its SVG. Ninja finds that nothing
# is to be done in a few milliseconds, where make needs more than a second.
BUILD_PACKAGES="$BUILD_PACKAGES librsvg2-bin ninja-build"
TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev"
SANITIZER_PACKAGES="clang libclang-rt-14-dev"
# A desktop session of its own with the Orca screen reader, for hearing
# what the quiz and the editor say (scripts/screen-reader-check.sh).
SCREEN_READER_PACKAGES="orca speech-dispatcher espeak-ng speech-dispatcher-espeak-ng xvfb openbox xdotool dbus-x11 at-spi2-core procps librsvg2-bin"
# The web player's tests: node for its rules, and the browsers its pages
# are tested in (npm comes with them unless node came from elsewhere).
WEB_TEST_PACKAGES="nodejs chromium firefox-esr"
# Making the .deb, and checking it as Debian and the desktops do.
PACKAGE_PACKAGES="dpkg-dev file"
PACKAGE_CHECK_PACKAGES="lintian appstream desktop-file-utils man-db groff-base"
# Double-clicking a quiz file in a data folder of its own.
PACKAGE_CHECK_PACKAGES="$PACKAGE_CHECK_PACKAGES shared-mime-info xdg-utils libglib2.0-bin zip"

# WILDRIX_JOBS, when set, bounds the jobs of builds and test runs (the
# machine's cores otherwise).
# build DIR [CMAKE ARGUMENTS...] [-- TARGETS...]: configures, then rebuilds
# only what changed.
build() {
    dir="$1"
    shift
    configure=""
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        configure="$configure $1"
        shift
    done
    [ $# -gt 0 ] && shift
    targets=""
    for target in "$@"; do
        targets="$targets --target $target"
    done
    configure="-DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Release}$configure"
    # A tree configured with these settings last time needs no configure
    # step (cached settings stay): the build itself configures again when a
    # CMakeLists.txt has changed.
    given="$dir/.configured-with"
    needed=""
    for arg in $configure; do
        grep -qxF -- "$arg" "$given" 2>/dev/null || needed=yes
    done
    if [ ! -f "$dir/CMakeCache.txt" ] || [ -n "$needed" ]; then
        rm -f "$given"
        # A tree keeps the generator it was made with.
        generator=""
        if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
            generator="-G Ninja"
        fi
        # shellcheck disable=SC2086
        cmake -S "$ROOT" -B "$dir" $generator $configure >/dev/null
        # shellcheck disable=SC2086
        printf '%s\n' $configure > "$given"
    fi
    # shellcheck disable=SC2086
    cmake --build "$dir" --parallel "${WILDRIX_JOBS:-$(nproc)}" $targets
}

# build_sanitized DIR [-- TARGETS...]: the tree with ASan, UBSan and the
# fuzzers, built with clang.
build_sanitized() {
    dir="$1"
    shift
    # Line tables for the sanitizers' reports.
    CXX=clang++ BUILD_TYPE=RelWithDebInfo build "$dir" -DCMAKE_CXX_COMPILER=clang++ \
        -DWILDRIX_SANITIZE=ON -DWILDRIX_FUZZ=ON -DWILDRIX_TESTS=ON "$@"
}
