#!/usr/bin/env bash
# Regenerates the steel data file into a temporary folder and compares it byte
# for byte with the committed one, so the tables, the tool and the file cannot
# drift apart.
#   check_steel_data.sh PYTHON REPOSITORY
set -euo pipefail
python="$1"
repo="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$python" "$repo/tools/make_steel_data.py" -o "$tmp/steel_sections.sdf"
if ! cmp "$tmp/steel_sections.sdf" "$repo/data/steel_sections.sdf"; then
  diff -u "$repo/data/steel_sections.sdf" "$tmp/steel_sections.sdf" | head -40 || true
  echo "data/steel_sections.sdf is not what tools/make_steel_data.py makes: regenerate and commit it"
  exit 1
fi
echo "data/steel_sections.sdf is up to date"
