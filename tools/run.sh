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
window=$(find "$repo/build" -type f -name "$program_name-window.so" -print -quit)
if [[ -z "$built" || -z "$window" ]]; then
    echo "run: the build produced no $program_name executable and window module" >&2
    exit 1
fi

# Only the executable and its window module are replaced; the dictionary files beside
# them are never written here. A rename keeps a copy that is still running intact.
mkdir -p "$program_dir"
for file in "$window" "$built"; do
    name=$(basename "$file")
    install -m 755 "$file" "$program_dir/.$name.new"
    mv -f "$program_dir/.$name.new" "$program_dir/$name"
done
echo "run: installed $program_dir/$program_name and $program_name-window.so" \
    "(database.ini and translation.ini are kept in that folder)"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "run: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window cannot be shown." >&2
    echo "run: start $program_dir/$program_name from a desktop session." >&2
    exit 1
fi

cd "$program_dir"
exec "./$program_name" "$@"
