#!/usr/bin/env bash
# `dev.sh run` builds the program and nothing else, then starts it.
# dev.sh runs from a copy in a temporary folder, with stand-ins for cmake,
# dpkg-query and the program that only record how they were called.
set -euo pipefail
src="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cp "$src/dev.sh" "$work/dev.sh"
mkdir -p "$work/fake" "$work/build/bin"
: >"$work/build/build.ninja"
cat >"$work/fake/cmake" <<'STUB'
#!/bin/sh
echo "cmake $*" >>"$CALLS"
STUB
cat >"$work/fake/dpkg-query" <<'STUB'
#!/bin/sh
echo "install ok installed"
STUB
cat >"$work/build/bin/lintora" <<'STUB'
#!/bin/sh
echo "lintora $*" >>"$CALLS"
STUB
chmod +x "$work/fake/cmake" "$work/fake/dpkg-query" "$work/build/bin/lintora"

export CALLS="$work/calls"
PATH="$work/fake:$PATH" QT_QPA_PLATFORM=offscreen "$work/dev.sh" run project.zvb </dev/null

expected="cmake --build build --target lintora
lintora project.zvb"
actual="$(cat "$CALLS")"
if [ "$actual" != "$expected" ]; then
  echo "dev.sh run called:" >&2
  echo "$actual" >&2
  echo "expected:" >&2
  echo "$expected" >&2
  exit 1
fi
