# Shared set-up of ./run, ./test, ./bench and ./package: installs the Debian packages
# the build needs when they are missing, then configures and builds in build/.
# Sourced, not run; expects TESSALY_ROOT to be set.

# python3-openpyxl and libreoffice-calc-nogui are for the tests: they read the Excel export
# back and recalculate its formulas with a real spreadsheet program.
TESSALY_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev qt6-webengine-dev \
libqt6webenginecore6-bin libicu-dev libgl-dev libxkbcommon-dev libbenchmark-dev \
fonts-dejavu-core fonts-liberation2 libqt6sql6-sqlite qt6-charts-dev libxlsxwriter-dev python3-openpyxl \
qt6-translations-l10n locales libreoffice-calc-nogui dbus poppler-utils"

tessaly_install_packages() {
    local missing=() pkg
    for pkg in $TESSALY_PACKAGES "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing Debian packages: ${missing[*]}"
    local apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
    if [ "$(id -u)" -eq 0 ]; then
        "${apt[@]}" update -qq && "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "${apt[@]}" update -qq && sudo "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Please install them as root:"
        echo "  apt-get install ${missing[*]}"
        exit 1
    fi
}

# The German locale the tests write files under (de_DE.UTF-8), generated once from the
# package locales where the system does not have it yet.
tessaly_german_locale() {
    locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\{0,1\}8' && return 0
    echo "Generating the locale de_DE.UTF-8"
    local localedef=(localedef -i de_DE -c -f UTF-8 -A /usr/share/locale/locale.alias de_DE.UTF-8)
    if [ "$(id -u)" -eq 0 ]; then
        "${localedef[@]}"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "${localedef[@]}"
    else
        echo "Please generate it as root: ${localedef[*]}"
        exit 1
    fi
}

# Configures build/ and builds the targets given (./run: the program alone), else everything.
tessaly_build() {
    local dir="$TESSALY_ROOT/build" launcher=() targets=()
    # ccache, where a developer has it, shares compiled objects between work trees.
    command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake -S "$TESSALY_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" &&
        cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
}

# Headless Qt WebEngine: no display, no GPU; Chromium's sandbox refuses to run as root.
tessaly_headless_env() {
    export QT_QPA_PLATFORM=offscreen
    export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"
    if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
}
