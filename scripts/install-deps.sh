#!/usr/bin/env bash
# Installs what building and testing Tarnwell needs on Debian 12, when missing.
#   scripts/install-deps.sh [fuzz|screenshot]
#     fuzz: also clang for scripts/fuzz.sh; screenshot: also xwininfo and
#     ImageMagick's import for scripts/screenshot.sh (docs/window.png)
set -euo pipefail

# Each package is used by the build or the tests: the compilers and CMake; the
# sandbox's system-call filter (libseccomp); GoogleTest and a JSON parser for
# the tests; Qt 6 (whose CMake files need the GL headers) and X11 for the
# window, Xvfb for its tests on a real display, with setxkbmap to switch its
# keyboard layouts and XTest to turn its mouse wheel; Python for the sample tasks'
# reference scripts; bubblewrap, the sandbox's peer in bench/; clang-format and
# clang-tidy for the style checks; pugixml and yaml-cpp, with which
# tarnwell-import reads problem.xml and problem.yaml; the fonts the window uses
# and its tests measure (fonts-dejavu-core); ccache, so that a second build of
# the same code costs little; git, whose list of files scripts/format.sh
# checks. The contest languages' compilers and runtimes, for their end-to-end
# tests (downloads on a bare Debian 12): a JDK for Java (about 116 MB), Kotlin
# (about 87 MB with its libraries), Node (about 11 MB), Rust (about 55 MB), Go
# (about 81 MB). Slurm and munge for the tests of contest mode on a cluster,
# which start a cluster of their own on this machine (scripts/slurm-cluster.sh).
packages=(
  build-essential cmake
  libseccomp-dev
  libgtest-dev nlohmann-json3-dev
  qt6-base-dev qt6-translations-l10n libx11-dev libgl-dev
  xvfb x11-xkb-utils libxtst-dev python3
  bubblewrap
  clang-format clang-tidy
  fp-compiler parallel chromium unzip time
  libpugixml-dev libyaml-cpp-dev
  default-jdk-headless kotlin nodejs rustc golang-go
  fonts-dejavu-core ccache git
  slurm-wlm munge
)
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-14-dev)
fi
if [ "${1:-}" = screenshot ]; then
  packages+=(x11-utils imagemagick)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
