#!/usr/bin/env bash
# CPU the game's window takes while the player does nothing, as a share of one core:
# utime + stime of the process (all its threads, Mesa's rasteriser included) over a
# measured span after a warm-up, the window under Xvfb at 540 x 960, LP_NUM_THREADS=2.
#   bench/idle_cpu.sh [zevora] [runs]      (default build/dev/zevora, 5 runs; median printed)
# Screens: a new player's first level waiting for the first tap (the presenter bobs, the
# model breathes, the tutorial hand taps); the offline-earnings popup over the frozen idle
# stage (a returning player with 24 looks placed); that window minimised (unmapped).
# SPAN (seconds measured, default 30) and WARMUP (default 10) can be set in the environment;
# SHOTS=DIR keeps a picture of the screen (ImageMagick's import) as each span starts;
# ONLY=play (or popup, minimised) measures that row alone.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="$(realpath "${1:-$here/../build/dev/zevora}")"
runs="${2:-5}"
span="${SPAN:-30}" warmup="${WARMUP:-10}"
export LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy
command -v Xvfb >/dev/null || { echo "idle_cpu: needs Xvfb" >&2; exit 2; }
command -v xdotool >/dev/null || { echo "idle_cpu: needs xdotool" >&2; exit 2; }
work="$(mktemp -d)"
display=":$((90 + RANDOM % 60))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
sleep 1
export DISPLAY="$display"
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# A returning player: 24 looks on two stages, coins, and a last visit a day ago (the
# headless run's quit stores the moment of leaving on its manual clock).
make_returning() {
  local dir="$1" looks="" i
  for i in $(seq 0 23); do
    local id=$((i % 20 + 1)) x=$(((i % 4) * 240 - 360)) y=$((((i / 4) % 2) * -200 + 120))
    looks+="${looks:+,}{\"show\":true,\"pos\":{\"x\":$x.0,\"y\":$y.0,\"z\":0.0},\"data\":{\"idHair\":$id,\"idShirt\":$id,\"idSkirt\":$id,\"idAccessory\":$id,\"idShoe\":$id,\"idFace\":$id},\"stage\":$((i / 8))}"
  done
  cat > "$dir/prep.txt" <<SCRIPT
clock set $(date -d yesterday +%Y-%m-%dT%H:%M:%S)
pref set MONEY_MONEY int 2000
pref set FIRST_USER int 1
pref set PLAY_FIRST_TIME_LR int 1
pref set TIME_START_GAME_LEVEL int 3
pref set CURRENT_STAGE_UNLOCK int 2
pref set KEY_SAVE_CHARACTER string {"dataSaveCharacter":[$looks]}
pref set KEY_SAVE_DATA_STAGE string {"dataStage":[{"currentNumber":8,"currentMax":8},{"currentNumber":8,"currentMax":8},{"currentNumber":8,"currentMax":8}]}
pref save
restart
wait 3
quit
SCRIPT
  "$game" --headless --data-dir "$dir" --script "$dir/prep.txt" >"$dir/prep.log" 2>&1
}

# One run: starts the window on `data`, optionally unmaps it, prints the share in percent.
measure() {
  local data="$1" minimise="$2" t0 t1
  "$game" --data-dir "$data" --services sandbox >"$data/run.log" 2>&1 &
  game_pid=$!
  sleep "$warmup"
  if [ "$minimise" = yes ]; then
    xdotool search --sync --pid "$game_pid" --onlyvisible --name . windowunmap >/dev/null 2>&1 || true
    sleep 2
  fi
  [ -n "${SHOTS:-}" ] && mkdir -p "$SHOTS" && import -window root "$SHOTS/$(basename "$data").png" 2>/dev/null || true
  t0=$(cpu_ticks "$game_pid")
  sleep "$span"
  t1=$(cpu_ticks "$game_pid")
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=
  awk -v d=$((t1 - t0)) -v k="$ticks" -v s="$span" 'BEGIN { printf "%.1f\n", 100 * d / k / s }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

row() {
  local what="$1" kind="$2" minimise="$3" all=() i
  for i in $(seq "$runs"); do
    local data="$work/$kind-$i"
    mkdir -p "$data"
    [ "$kind" = returning ] && make_returning "$data"
    all+=("$(measure "$data" "$minimise")")
  done
  printf '%-52s %6s %%   (runs: %s)\n' "$what" "$(printf '%s\n' "${all[@]}" | median)" "${all[*]}"
}

echo "idle CPU, share of one core over ${span} s after ${warmup} s; load: $(cut -d' ' -f1-3 /proc/loadavg)"
only="${ONLY:-}"
[ -z "$only" ] || [ "$only" = play ] && row "play screen waiting for the first tap" new no
[ -z "$only" ] || [ "$only" = popup ] && row "offline-earnings popup over the idle stage" returning no
[ -z "$only" ] || [ "$only" = minimised ] && row "the game minimised (popup run, window unmapped)" returning yes
true
