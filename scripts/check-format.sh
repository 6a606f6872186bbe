#!/usr/bin/env bash
# Checks that every C++ file follows the root .clang-format (clang-format 14, Debian 12's), and names the
# files that do not. `scripts/check-format.sh --fix` formats them in place instead.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

mode=(--dry-run --Werror)
if [[ "${1:-}" == "--fix" ]]; then
    mode=(-i)
fi
command -v clang-format >/dev/null 2>&1 || {
    echo "check-format: clang-format not found (scripts/install-deps.sh installs it)" >&2
    exit 1
}

# The tracked files of a git checkout (less any deleted in the work tree); without git, every C++ file
# outside the build folders.
cpp_files() {
    if [[ "$(git rev-parse --show-toplevel 2>/dev/null)" == "$PWD" ]]; then
        git ls-files -z -- '*.cpp' '*.h' | while IFS= read -r -d '' file; do
            [[ -f "$file" ]] && printf '%s\0' "$file"
        done
    else
        find . \( -name build -o -name .git \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0
    fi
}

if ! cpp_files | xargs -0 -r -n 16 -P "${SPRINGLINE_JOBS:-$(nproc)}" clang-format "${mode[@]}"; then
    echo "check-format: the files above do not follow .clang-format; scripts/check-format.sh --fix formats them" >&2
    exit 1
fi
