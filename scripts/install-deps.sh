#!/usr/bin/env bash
# Installs the Debian packages that the calculator needs. Quick when
# everything is already there.
#
#   install-deps.sh              building and running the program
#   install-deps.sh test         ... and the tests, benchmarks and package
#   install-deps.sh test fuzz    ... and the fuzz target
set -euo pipefail

# Building and running the program.
program_packages=(
  cmake
  g++
  qt6-base-dev
  libgl-dev
  fonts-dejavu-core
  libxcb1-dev
  # the fonts with the widths the windows are laid out for (Arial, Comic Sans)
  fonts-liberation
  fonts-liberation2
  fonts-comic-neue
  # Wayland itself, where there is no XWayland
  qt6-wayland
  # the English translation: Qt's Linguist tools compile it (lupdate,
  # lrelease), and Qt's own translations speak for its dialogs
  qt6-tools-dev
  qt6-l10n-tools
  qt6-translations-l10n
)

# The tests, the benchmarks, the Debian package and the screenshots.
test_packages=(
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  xvfb
  xdotool
  x11-utils
  imagemagick
  xclip
  libx11-dev
  libxtst-dev
  libsm-dev
  openbox
  dbus-x11
  at-spi2-core
  python3-pyatspi
  desktop-file-utils
  appstream
  binutils
  dpkg-dev
  file
  lintian
  weston
  # the naming convention check
  clang-tidy
)

# The fuzz target (clang's libFuzzer and sanitizer runtimes).
fuzz_packages=(
  clang
  libclang-rt-dev
)

packages=("${program_packages[@]}")
for list in "$@"; do
  case $list in
    test) packages+=("${test_packages[@]}") ;;
    fuzz) packages+=("${fuzz_packages[@]}") ;;
    *) echo "usage: install-deps.sh [test] [fuzz]" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
