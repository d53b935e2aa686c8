#!/usr/bin/env bash
# Fails when a C++ file under src/, tests/ or bench/ differs from what
# clang-format makes of it under the repository's .clang-format.
#   check_format.sh CLANG_FORMAT REPOSITORY
# In a git checkout the tracked files are checked, elsewhere every file found.
set -euo pipefail
clang_format="$1"
cd "$2"
list_files() {
  if git rev-parse --git-dir >/dev/null 2>&1; then
    git ls-files -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h'
  else
    find src tests bench -type f \( -name '*.cpp' -o -name '*.h' \) -print0
  fi
}
files=()
while IFS= read -r -d '' f; do
  [ -f "$f" ] && files+=("$f")  # a tracked file deleted in the work tree is not there to check
done < <(list_files)
if [ ${#files[@]} -eq 0 ]; then
  echo "no C++ files found"
  exit 1
fi
if ! "$clang_format" --dry-run -Werror "${files[@]}"; then
  echo "run: clang-format -i on the files above"
  exit 1
fi
echo "${#files[@]} files follow .clang-format"
