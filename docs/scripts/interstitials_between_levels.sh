#!/usr/bin/env bash
# Plays three levels in the desktop sandboxes (headless) and keeps screenshots of the
# interstitials between them: docs/scripts/interstitials_between_levels.sh [OUT_DIR].
# The remote settings (remote_config.json in the data folder) tune the interval to 40 s and
# lock interstitials before the second level; the sandbox's impressions are printed at the end.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
game="${ZEVORA_BIN:-$root/build/dev/zevora}"
out="${1:-/tmp/zevora_interstitials}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
echo '{"ADS_INTERVAL": 40, "LOCK_SHOW_INTER_BEFORE_LEVEL2": true}' >"$data/remote_config.json"
sed "s|SHOTS|$out|g" "$root/docs/scripts/interstitials_between_levels.txt" >"$data/script.txt"
"$game" --headless --services sandbox --data-dir "$data" --seed 7 --clock 2026-06-15T10:00:00 \
  --script "$data/script.txt" >"$out/log.txt" 2>&1
echo "sandbox impressions (ad_impressions.jsonl):"
grep -o '"name":"[a-z_]*"' "$data/ad_impressions.jsonl" | sort | uniq -c || true
echo "screenshots in $out"
