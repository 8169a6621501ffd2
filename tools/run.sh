#!/usr/bin/env bash
# Builds the program and starts it from its own folder in the user's home, where
# database.ini and translation.ini live, so a rebuild or a removed build/ never touches them.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program_dir="$HOME/ini-translator"
program_name=ini-translator

"$repo/tools/install-deps.sh"

cd "$repo"
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

built=$(find "$repo/build" -type f -name "$program_name" -perm -u+x -print -quit)
if [[ -z "$built" ]]; then
    echo "run: the build produced no $program_name executable" >&2
    exit 1
fi

# Only the executable is replaced; the dictionary files beside it are never written here.
# A rename keeps a copy that is still running intact.
mkdir -p "$program_dir"
install -m 755 "$built" "$program_dir/.$program_name.new"
mv -f "$program_dir/.$program_name.new" "$program_dir/$program_name"
echo "run: installed $program_dir/$program_name (database.ini and translation.ini are kept in that folder)"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "run: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window cannot be shown." >&2
    echo "run: start $program_dir/$program_name from a desktop session." >&2
    exit 1
fi

cd "$program_dir"
exec "./$program_name" "$@"
