#!/usr/bin/env bash
# Set-up, build, run and test on Debian.
#   ./dev.sh run [project file]   install what is missing, build, start Lintora
#   ./dev.sh test                 install what is missing, build with warnings as errors, run every test
#   ./dev.sh test --sanitize      the same with AddressSanitizer and UBSan
#   ./dev.sh fuzz [seconds]       build the fuzz harnesses with clang and run each
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev libxcb1-dev libgl-dev libpugixml-dev zlib1g-dev libjpeg-dev libgsf-1-dev libqpdf-dev
  libgtest-dev libgmock-dev libsecret-1-dev libbenchmark-dev poppler-utils fonts-dejavu-core
  python3 clang-format xvfb openbox x11-utils)

# Only ./dev.sh fuzz needs these.
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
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
  fuzz)
    # Each harness runs for the time given (default 60 s), FUZZ_JOBS at once
    # (default 4), on a working corpus in build-fuzz/corpus/ seeded from
    # tests/fuzz/corpus/; the failing inputs of the run land in
    # build-fuzz/artifacts/ (copy each into its corpus once it is mended).
    seconds="${1:-60}"
    jobs="${FUZZ_JOBS:-4}"
    install_missing "${FUZZ_PACKAGES[@]}"
    flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
    build build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DLINTORA_FUZZ=ON -DLINTORA_BUILD_UI=OFF \
      -DLINTORA_BUILD_TESTS=OFF "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
    export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    # What GLib keeps (libgsf reads compound files through it) is not ours to free.
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
    rm -rf build-fuzz/artifacts build-fuzz/logs
    mkdir -p build-fuzz/logs
    for harness in build-fuzz/bin/fuzz_*; do
      name="${harness##*/fuzz_}"
      mkdir -p "build-fuzz/corpus/$name" "build-fuzz/artifacts/$name"
      cp -n tests/fuzz/corpus/"$name"/* "build-fuzz/corpus/$name/" 2>/dev/null || true
      while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
      echo "Fuzzing $name for $seconds s"
      "$harness" "build-fuzz/corpus/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -malloc_limit_mb=1024 -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$name/" \
        >"build-fuzz/logs/$name.log" 2>&1 &
    done
    failed=0
    while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n || failed=1; done
    for log in build-fuzz/logs/*.log; do
      name="${log##*/}"
      printf '%-20s %s\n' "${name%.log}" "$(grep -E '^#[0-9]+.*(DONE|cov:)' "$log" | tail -1)"
    done
    if ls build-fuzz/artifacts/*/* >/dev/null 2>&1; then
      echo "Failing inputs:" >&2
      ls build-fuzz/artifacts/*/* >&2
      failed=1
    fi
    exit "$failed"
    ;;
  *)
    echo "usage: $0 run [project file] | test [--sanitize] | fuzz [seconds]" >&2
    exit 2
    ;;
esac
