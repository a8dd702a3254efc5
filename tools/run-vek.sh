#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts Vek from a build folder, or says plainly why it cannot show its windows.
set -euo pipefail
build=$1
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "Vek is built ($build/app/vek), but there is no display to show it on:" >&2
  echo "neither DISPLAY nor WAYLAND_DISPLAY is set. Start it from a desktop session." >&2
  exit 1
fi
exec "$build/app/vek"
