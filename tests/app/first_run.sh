#!/usr/bin/env bash
# Plays the built client as a newcomer would, from the agreement through the tutorial's first quests, against its own
# sandbox: a fresh data folder, a real window under Xvfb and the mouse as the finger. Fails on any error line, on a
# crash and on a step that does not finish in time.
# Without Xvfb and xdotool it only checks that the client starts cleanly on SDL's dummy video driver.
# Any arguments after the two binaries are an emulator that runs them: the pauses between clicks grow to suit it, and
# the limits on each step more, since the emulator's speed depends much on how busy the machine is. The limits are
# three times what a quiet machine needs, for a run beside the rest of the suite under a sanitizer.
set -uo pipefail

client=$1
sandbox=$2
emulator=("${@:3}")
scale=1 patience=3
((${#emulator[@]} == 0)) || scale=8 patience=72
run=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$run"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  for log in "$run"/*.log; do
    echo "--- $(basename "$log")"
    tail -n 40 "$log"
  done
  exit 1
}

# What the wait under way waits for: a command that succeeds once it has come.
awaited=()
# Sleeps SECONDS, or less once what the wait under way waits for has come.
settle() {
  local tenths
  for ((tenths = $(awk "BEGIN { print int($1 * 10) }"); tenths > 0; tenths -= 2)); do
    "${awaited[@]}" 2>/dev/null && return 0
    sleep 0.2
  done
}

# Waits until the client keeps KEY among its preferences, doing ACTION (if any) every second meanwhile.
wait_for() {
  local key=$1 limit=$(($2 * patience)) action=${3:-}
  awaited=(grep -q "\"$key\"" "$run/data/preferences.json")
  for ((second = 0; second < limit; ++second)); do
    "${awaited[@]}" 2>/dev/null && return 0
    kill -0 "$client_pid" 2>/dev/null || fail "the client stopped before $key"
    [[ -n $action ]] && eval "$action"
    settle 1
  done
  fail "no $key after ${limit}s"
}

# Waits until the sandbox logs a line with TEXT, doing ACTION (if any) every two seconds meanwhile.
wait_for_log() {
  local text=$1 limit=$(($2 * patience)) action=${3:-}
  awaited=(grep -q "$text" "$run/sandbox.log")
  for ((second = 0; second < limit; second += 2)); do
    "${awaited[@]}" && return 0
    kill -0 "$client_pid" 2>/dev/null || fail "the client stopped before: $text"
    [[ -n $action ]] && eval "$action"
    settle 2
  done
  fail "not logged after ${limit}s: $text"
}

click() { xdotool mousemove "$1" "$2" click 1; }
# Sleeps SECONDS, longer under an emulator, so that a screen has come before the next click.
nap() { sleep "$(awk "BEGIN { print $1 * $scale }")"; }
# The same at a round of clicks' end, where nothing follows that the wait still needs.
last_nap() { settle "$(awk "BEGIN { print $1 * $scale }")"; }

export ALSOFT_DRIVERS=null
mkdir "$run/data"
"${emulator[@]}" "$sandbox" --patch-port 0 --platform-port 0 --write-settings "$run/settings.json" >"$run/sandbox.log" 2>&1 &
pids+=($!)
for ((tries = 0; tries < 200 * patience; ++tries)); do
  [[ -e $run/settings.json ]] && break
  sleep 0.1
done
[[ -e $run/settings.json ]] || fail "the sandbox wrote no settings"

if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$run/display" 2>"$run/xvfb.log" &
  pids+=($!)
  for ((tries = 0; tries < 100; ++tries)); do
    [[ -s $run/display ]] && break
    sleep 0.1
  done
  [[ -s $run/display ]] || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$run/display")"
  "${emulator[@]}" "$client" --data "$run/data" --settings "$run/settings.json" >"$run/client.log" 2>&1 &
  client_pid=$!
  pids+=("$client_pid")
  # A busy machine running the other tests beside this one can take a while to show the first frame.
  timeout $((90 * patience)) xdotool search --sync --name Farland >/dev/null || fail "no window after $((90 * patience))s"

  # The places below are those of the reference layout, which the window shows at its own size.
  wait_for FIRST_PATCH_START 30 "click 787 527; nap 1; click 747 406"   # accept all; download
  wait_for FIRST_PATCH_END 30
  wait_for first_account_login 30 "click 640 291; nap 1.5; click 747 409"   # guest; confirm
  wait_for first_character_room 30 "click 640 420"   # touch to start
  wait_for FIRST_CHARACTER 30 "click 1095 666; nap 1.5; click 640 342; xdotool type Newbie7; click 747 438"
  wait_for FIRST_CHAR_LOGIN 30 "click 1095 666"   # enter the world

  # The tutorial's first quests, as the sandbox tells them. The opening talk ends at its skip button, which in the field
  # is the target search beside it; then each quest's step lifts the control to tap above its mask, which takes no
  # other tap, so that a round of taps may be played again while its step waits. The class chosen is the gunner.
  skip="click 1170 545"
  bag="click 1035 40" close="click 1241 36"
  # Wear the steel pistol: the bag, the pistol's slot twice, the close.
  wait_for_log "finished the quest 831" 90 "$skip; nap 1.5; $bag; nap 1.5; click 1134 256; nap 1.5; click 1134 256; nap 1.5; $close"
  # Enchant it: the bag, the scroll (the bag shows its end) twice, the pistol in the enchant window, Enchant.
  wait_for_log "finished the quest 836" 90 "$bag; nap 1.5; click 1213 172; nap 1.5; click 1213 172; nap 2; click 152 187; nap 1.5; click 1155 670; last_nap 3"
  # Drink a potion: the bag, the potion's slot twice, the close.
  wait_for_log "finished the quest 902" 90 "$bag; nap 1.5; click 1134 177; nap 1.5; click 1134 177; nap 1.5; $close"
  # Know yourself: the portrait, the stats page, the abilities, Next, the close; then the tracker walks to the elder.
  wait_for_log "finished the quest 903" 90 "click 50 50; nap 1.5; click 332 100; nap 1.5; click 330 676; nap 1.5; click 333 513; nap 1.5; click 418 36; nap 2; click 150 215; last_nap 8"
  sleep $((3 * scale))   # a few seconds with the next quest
else
  SDL_VIDEODRIVER=dummy "${emulator[@]}" "$client" --data "$run/data" --settings "$run/settings.json" >"$run/client.log" 2>&1 &
  client_pid=$!
  pids+=("$client_pid")
  sleep $((5 * scale))
fi

kill -0 "$client_pid" 2>/dev/null || fail "the client stopped"
grep -q '^\[error\]' "$run/client.log" "$run/sandbox.log" && fail "an error was logged"
grep -q 'Sanitizer' "$run/client.log" "$run/sandbox.log" && fail "a sanitizer spoke"
echo "passed"
