#!/usr/bin/env bash
# Logic files (outside ui/ folders and app/) must include neither Qt nor ui/ headers.
src="$1"
bad=$(find "$src" -path "$src/app" -prune -o -path '*/ui' -prune -o \( -name '*.h' -o -name '*.cpp' \) -print0 |
  xargs -0 grep -nE '^\s*#\s*include\s*[<"](Q[A-Za-z]|qt|[a-z_]+/ui/)' 2>/dev/null)
if [ -n "$bad" ]; then
  echo "logic code includes Qt or ui/ headers:"
  echo "$bad"
  exit 1
fi
echo "logic layer clean"
