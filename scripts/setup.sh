# Sourced by the scripts: the Debian packages each one needs, their
# installation, and the build. Each script installs its own lists only.

# The program: scripts/run builds and starts it. The build renders the
# desktop icons and writes the manual page from the program's --help.
program_packages=(
    cmake make g++ qt6-base-dev qt6-pdf-dev qt6-charts-dev libxlsxwriter-dev
    fonts-liberation fonts-dejavu-core help2man librsvg2-bin
)
# scripts/test: GoogleTest, the independent readers of what the program
# writes, the checks of the desktop files and of the Debian package, the X
# server the captions test reads the window titles from, a CUPS PDF printer
# and the German region.
test_packages=(
    libgtest-dev python3 python3-dbfread python3-dbf python3-openpyxl poppler-utils
    dpkg-dev lintian desktop-file-utils appstream xvfb xauth xdotool
    cups printer-driver-cups-pdf locales
)
# scripts/bench: Google Benchmark, python3-dbf, the peer of the append
# benchmark, and a virtual screen with the X test extension the preview's
# probe presses its key through.
bench_packages=(libbenchmark-dev python3 python3-dbf libxcb-xtest0-dev xvfb xauth)
# scripts/fuzz: libFuzzer comes with clang's runtime, in a package that
# Debian's clang only recommends; libclang-rt-dev follows the default clang.
fuzz_packages=(cmake make clang libclang-rt-dev)
# scripts/screenshots: a virtual screen, keys and mouse, screen captures.
screenshot_packages=(xvfb xauth xdotool imagemagick)
# scripts/package: the Debian package's tools and its check.
package_packages=(dpkg-dev lintian)

# install_missing_packages PACKAGE...: installs those that are missing when
# run as root; otherwise prints the apt-get line to run and stops.
install_missing_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Install them with:"
        echo "  sudo apt-get install -y ${missing[*]}"
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" </dev/null
}

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# configure_tree DIR [cmake options...]: a Release tree of the program alone
# unless the options add the tests or the benchmarks.
configure_tree() {
    local dir=$1
    shift
    cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DQUILLMONT_SANITIZE=OFF -DQUILLMONT_FUZZ=OFF \
        -DBUILD_TESTING=OFF -DQUILLMONT_BENCH=OFF "$@"
}

# build_tree DIR [cmake options...]: configures as configure_tree does and
# builds everything.
build_tree() {
    configure_tree "$@"
    cmake --build "$1" -j"$(nproc)"
}
