#!/usr/bin/env bash
# Plays five levels of the Christmas week headless at the phone and the tablet shape and keeps
# the screenshots: docs/scripts/christmas_week.sh [OUT_DIR] (OUT_DIR/phone, OUT_DIR/tablet).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
game="${ZEVORA_BIN:-$root/build/dev/zevora}"
out="${1:-/tmp/zevora_christmas}"
for shape in phone tablet; do
  data="$(mktemp -d)"
  mkdir -p "$out/$shape"
  sed "s|SHOTS|$out/$shape|g" "$root/docs/scripts/christmas_week.txt" >"$data/script.txt"
  args=()
  [ "$shape" = tablet ] && args+=(--tablet)
  "$game" --headless --data-dir "$data" --seed 7 --clock 2026-12-20T10:00:00 "${args[@]}" \
    --script "$data/script.txt" >"$out/$shape/log.txt" 2>&1
  rm -rf "$data"
done
echo "screenshots in $out/phone and $out/tablet"
