#!/usr/bin/env bash
# Set-up, build, run and test on Debian.
#   ./dev.sh run [project file]   install what is missing, build, start Lintora
#   ./dev.sh test                 install what is missing, build with warnings as errors, run every test
#   ./dev.sh test --sanitize      the same with AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev libgl-dev libpugixml-dev zlib1g-dev libjpeg-dev libgsf-1-dev
  libgtest-dev libgmock-dev libsecret-1-dev libbenchmark-dev poppler-utils fonts-dejavu-core
  python3 clang-format)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
  fi
}

build() {
  local dir="$1"; shift
  local configure=0 opt name value
  [ -f "$dir/build.ninja" ] || configure=1
  # A build folder made before an option was passed gets it too.
  for opt in "$@"; do
    case "$opt" in
      -D*=*)
        name="${opt#-D}"; value="${name#*=}"; name="${name%%=*}"; name="${name%%:*}"
        grep -qx "$name:[A-Z]*=$value" "$dir/CMakeCache.txt" 2>/dev/null || configure=1
        ;;
    esac
  done
  if [ "$configure" -eq 1 ]; then
    cmake -S . -B "$dir" -G Ninja "$@"
  fi
  cmake --build "$dir"
}

cmd="${1:-}"
[ $# -gt 0 ] && shift
case "$cmd" in
  run)
    install_missing
    # The program alone: tests and benchmarks are built by `test`.
    [ -f build/build.ninja ] || cmake -S . -B build -G Ninja
    cmake --build build --target lintora
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
      echo "No display found: starting Lintora off-screen." >&2
      export QT_QPA_PLATFORM=offscreen
    fi
    exec build/bin/lintora "$@"
    ;;
  test)
    install_missing
    dir=build
    opts=(-DLINTORA_WERROR=ON)
    if [ "${1:-}" = "--sanitize" ]; then
      dir=build-sanitize
      opts+=(-DLINTORA_SANITIZE=ON)
      export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
    fi
    build "$dir" "${opts[@]}"
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
    ;;
  *)
    echo "usage: $0 run [project file] | test [--sanitize]" >&2
    exit 2
    ;;
esac
