#!/usr/bin/env bash
# Writes tests/fixtures/sheets/ again from the code of this tree: every
# item's sheet text, summary and QA lines of the screenshots' and the test
# fixtures' projects, as the test ProjectSheets compares them. Run it only
# after a change that is meant to change what a sheet says, and read the diff.
#   tools/sheet_texts.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" -j3 --target test_app
rm -f tests/fixtures/sheets/*.txt
LINTORA_WRITE_SHEET_TEXTS=1 QT_QPA_PLATFORM=offscreen "$build/test_app" --gtest_filter='ProjectSheets.*'
git status --short tests/fixtures/sheets
