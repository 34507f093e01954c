# SPDX-License-Identifier: MIT
# Shared by ./run and ./test: installs the Debian packages the project needs
# and builds it. Sourced, not run.

KOLMARET_PACKAGES=(
  g++ cmake ninja-build
  qt6-base-dev qt6-multimedia-dev libgl-dev libxcb1-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgtest-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev pkg-config
  xvfb xauth xdotool iproute2
  qt6-base-private-dev at-spi2-core dbus dbus-x11 python3-pyatspi
  fonts-ipafont-gothic fonts-texgyre
  desktop-file-utils appstream dpkg-dev file lintian
)

missing_packages() {
  local package
  for package in "${KOLMARET_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' || echo "$package"
  done
}

ensure_packages() {
  if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
    echo "This set-up needs Debian 12 (apt). Please install these packages or their equivalents:" >&2
    echo "  ${KOLMARET_PACKAGES[*]}" >&2
    return 1
  fi
  local missing
  missing=$(missing_packages)
  [ -z "$missing" ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Run as root or install sudo to install: $missing" >&2; return 1; }
    sudo=(sudo)
  fi
  echo "Installing: $(echo $missing)"
  "${sudo[@]}" apt-get update -q
  # shellcheck disable=SC2086
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing </dev/null
}

# configure_project DIR [CMAKE_ARGS...]: configures DIR the first time; after
# that it keeps the settings it was configured with.
configure_project() {
  local dir=$1
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@"
  fi
}

# build_project DIR [CMAKE_ARGS...]: configures once, then rebuilds what changed.
build_project() {
  configure_project "$@"
  cmake --build "$1"
}
