# shellcheck shell=sh disable=SC2034
# Shared by run.sh and test.sh: packages and the build.
BUILD_PACKAGES="cmake make g++ pkg-config qt6-base-dev qt6-qpa-plugins libjpeg62-turbo-dev fonts-dejavu-core qt6-translations-l10n qt6-image-formats-plugins"
TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev"
SANITIZER_PACKAGES="clang libclang-rt-14-dev"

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
    # shellcheck disable=SC2086
    cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Release} $configure >/dev/null
    # shellcheck disable=SC2086
    cmake --build "$dir" --parallel "$(nproc)" $targets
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
