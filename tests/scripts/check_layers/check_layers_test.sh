#!/usr/bin/env bash
# The layering check passes on the kit's own tree, and fails on a copy of it
# with one planted fault at a time, naming the file and the line.
set -euo pipefail
root="$1"
check="$root/scripts/check_layers"

"$check" "$root" >/dev/null

tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
(cd "$root" && git ls-files -z --cached --others --exclude-standard -- scripts base core platform apps tools tests bench fuzz packaging |
   xargs -0 tar -cf - 2>/dev/null) | tar -xf - -C "$tree"
"$check" "$tree" >/dev/null || { echo "the copied tree does not pass as the tree does"; exit 1; }

caught=0
plant() {  # file (made when missing), include line
  local file="$tree/$1" saved=""
  mkdir -p "$(dirname "$file")"
  [ -f "$file" ] && saved="$(cat "$file")"
  printf '%s\n' "$2" >> "$file"
  local line out status=0
  line="$(wc -l < "$file")"
  out="$("$check" "$tree" 2>&1)" || status=$?
  if [ -n "$saved" ]; then printf '%s\n' "$saved" > "$file"; else rm -f "$file"; fi
  if [ "$status" -ne 1 ] || ! grep -qF "$1:$line:" <<<"$out"; then
    echo "not caught: $2 in $1 (exit $status)"; echo "$out"; exit 1
  fi
  caught=$((caught + 1))
}

# The core: no program, no GUI service or backend, no player, no packaging, no window system.
plant core/scene/preview_scene.cpp '#include "apps/mendrit/document/editor_objects.h"'
plant core/theme/theme.h '#include "platform/media_sdl/sdl_media_judge.h"'
plant core/raster/frame_buffer.h '#include "platform/gui/main_window.h"'
plant core/game/piece_bag.cpp '#include "packaging/debian/rules.h"'
plant core/theme/theme_check.cpp '#include <X11/Xlib.h>'
plant core/theme/theme.cpp '#include <gtk/gtk.h>'
plant core/game/game_session.cpp '#include <SDL.h>'
plant core/scene/theme_screen.cpp '#include <QImage>'
# The base layer: nothing above it.
plant base/files.cpp '#include "core/theme/theme.h"'
plant base/process.cpp '#include "platform/gui/backend.h"'
# The GUI services: no program, no theme, no Qt.
plant platform/gui/dialog.cpp '#include "apps/quorvel/launcher_dlg.h"'
plant platform/gui/menu.cpp '#include "core/theme/theme.h"'
# The headless backend: no Qt.
plant platform/headless/headless_backend.cpp '#include <QWidget>'
# A program: no other program.
plant apps/kludro/game_loop.cpp '#include "apps/mendrit/document/theme_workspace.h"'
plant apps/themekit/themekit_commands.cpp '#include "platform/qt/qt_backend.h"'
# packaging/ holds no sources; tools/ use no program.
plant packaging/command/start.cpp '#include "apps/start/user_game_folder.h"'
plant tools/samplegen/sample_art.cpp '#include "apps/mendrit/shell/editor_shell.h"'
plant tools/assetgen/picture.cpp '#include "apps/kludro/game_theme.h"'
# A folder no line names, and an include not rooted at the source root.
plant newfolder/thing.cpp '#include <vector>'
plant core/theme/theme_file.cpp '#include "theme.h"'

echo "check_layers: the $caught planted faults were caught"
