#!/usr/bin/env bash
# Builds the unit tests (tests/lists, export, settings, browser, harvest, history, calc) and the
# corpus runs of the fuzz targets (tests/fuzz/) with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/
# and runs them with ctest. The real-browser tests are left out: Chromium does not run
# under AddressSanitizer. Extra arguments go to ctest (for example -R tst_csvwriter).
set -euo pipefail
TESSALY_ROOT="$(cd "$(dirname "$0")/.." && pwd)"
. "$TESSALY_ROOT/scripts/setup.sh"
tessaly_install_packages
tessaly_german_locale

dir="${TESSALY_ASAN_DIR:-$TESSALY_ROOT/build-asan}"
folders=(lists export settings browser harvest history calc)

# The unit test executables: one per tests/<folder>/tst_*.cpp, named after the file.
names=()
for folder in "${folders[@]}"; do
    for source in "$TESSALY_ROOT"/tests/"$folder"/tst_*.cpp; do
        [ -e "$source" ] && names+=("$(basename "$source" .cpp)")
    done
done
# The corpus runs of the fuzz targets: one per tests/fuzz/<target>.cpp.
for source in "$TESSALY_ROOT"/tests/fuzz/*.cpp; do
    [ -e "$source" ] && names+=("fuzz_$(basename "$source" .cpp)_corpus")
done

cmake -S "$TESSALY_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSALY_SANITIZE=ON >/dev/null

# Build only those of them that exist in this configuration.
targets=()
available="$(cmake --build "$dir" --target help)"
for name in "${names[@]}"; do
    if grep -q "^$name:" <<<"$available"; then
        targets+=("$name")
    fi
done
cmake --build "$dir" --parallel "$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export QT_QPA_PLATFORM=offscreen

labels="$(IFS='|'; echo "${folders[*]}|fuzz")"
ctest --test-dir "$dir" --output-on-failure --timeout 300 -L "^($labels)\$" "$@"
