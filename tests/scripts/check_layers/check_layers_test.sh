#!/usr/bin/env bash
# The layering check passes on the kit's own tree and fails, naming the file
# and the include, on a tree with a planted fault.
set -euo pipefail
root="$1"
check="$root/scripts/check_layers"

"$check" "$root" >/dev/null

plant() {  # file, include line; runs the check on a tree that has just that fault
  local tree
  tree="$(mktemp -d)"
  trap 'rm -rf "$tree"' RETURN
  mkdir -p "$tree/core/theme" "$tree/apps/mendrit/shell" "$tree/apps/kludro" "$tree/base"
  printf '#include "core/theme/theme.h"\n#include <vector>\n' > "$tree/core/theme/fine.cpp"
  printf '#include "apps/mendrit/shell/editor_shell.h"\n' > "$tree/apps/mendrit/shell/own.cpp"
  printf '#include "core/theme/theme.h"\n' > "$tree/apps/kludro/game.cpp"
  mkdir -p "$(dirname "$tree/$1")"
  printf '%s\n' "$2" >> "$tree/$1"
  local out status=0
  out="$("$check" "$tree" 2>&1)" || status=$?
  if [ "$status" -ne 1 ] || ! grep -qF "$1" <<<"$out"; then
    echo "not caught: $2 in $1 (exit $status)"; echo "$out"; exit 1
  fi
}

plant core/theme/fine.cpp '#include <QImage>'
plant core/raster/frame.h '#include "platform/gui/main_window.h"'
plant core/game/loop.cpp '#include <SDL.h>'
plant core/scene/x.cpp '#include "apps/mendrit/document/editor_objects.h"'
plant apps/kludro/game.cpp '#include "apps/mendrit/document/theme_workspace.h"'
plant base/files.cpp '#include "platform/gui/dialog.h"'
echo "check_layers: the planted faults were caught"
