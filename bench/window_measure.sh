#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Measures the window realisation under Xvfb: start to first complete picture,
# peak memory, idle CPU and wake-ups, keystroke to next frame, ringdrift's
# wake-ups, pollKey and present costs.
# Usage: bench/window_measure.sh BUILD_DIR
set -u
build=${1:-build}
ringview=$build/ringview
tool=$build/window_tool
dir=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$dir"
}
trap cleanup EXIT

# Large enough for the 1920x1440 window of the present benchmarks; -noreset:
# a server resetting as the last client leaves refuses the next one for a while.
Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp -noreset 3>"$dir/display" 2>/dev/null &
pids+=($!)
until [ -s "$dir/display" ]; do sleep 0.05; done
DISPLAY=":$(head -1 "$dir/display")"
export DISPLAY
unset XSCREENSAVER_WINDOW

now_us() { echo $(($(date +%s%N) / 1000)); }
frames() { grep -c '^frame' "$1"; }
# last_frame TRACE: the time of its latest frame, in microseconds.
last_frame() { grep '^frame' "$1" | tail -1 | cut -d' ' -f2; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# start PROGRAM TRACE: runs it with the frame trace; its pid is in $program.
start() {
  RINGCORE_FRAME_TRACE=1 "$1" 2>"$2" &
  program=$!
  pids+=("$program")
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# switches PID: its context switches so far, of all its threads (each sleep is one).
switches() { cat /proc/"$1"/task/*/status | awk '/^(non)?voluntary_ctxt_switches/ {n += $2} END {print n}'; }

echo "== start to the first complete picture on the window, and peak memory (10 runs each)"
for name in ringview ringdrift; do
  : >"$dir/start"
  : >"$dir/rss"
  for _ in $(seq 10); do
    begin=$(now_us)
    start "$build/$name" "$dir/trace"
    until [ "$(frames "$dir/trace")" -ge 1 ]; do sleep 0.002; done
    echo $((($(grep '^frame' "$dir/trace" | head -1 | cut -d' ' -f2) - begin) / 1000)) >>"$dir/start"
    sleep 1.5
    awk '/VmHWM/ {print $2}' "/proc/$program/status" >>"$dir/rss"
    "$tool" close "$(xdotool search --name "^$name\$" | head -1)"
    wait $program
  done
  echo "$name: start to picture median $(median <"$dir/start") ms, max $(sort -n "$dir/start" | tail -1) ms;" \
    "peak RSS max $(($(sort -n "$dir/rss" | tail -1) / 1024)) MB"
done

echo "== idle ringview over 10 s, and keystroke to next frame"
start "$ringview" "$dir/trace"
sleep 2
window=$(xdotool search --name '^ringview$' | head -1)
before=$(cpu_ticks $program)
woken=$(switches $program)
idle_frames=$(frames "$dir/trace")
sleep 10
after=$(cpu_ticks $program)
echo "idle CPU: $(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.2f", 100 * t / hz / 10}')% of a core;" \
  "wake-ups: $(awk -v n=$(($(switches $program) - woken)) 'BEGIN {printf "%.1f", n / 10}') a second;" \
  "frames presented while idle: $(($(frames "$dir/trace") - idle_frames))"
xdotool windowfocus --sync "$window"
: >"$dir/latency"
: >"$dir/xdotool"
for i in $(seq 20); do
  count=$(frames "$dir/trace")
  key=$([ $((i % 2)) -eq 0 ] && echo l || echo h)
  sent=$(now_us)
  xdotool key "$key"
  returned=$(now_us)
  until [ "$(frames "$dir/trace")" -gt "$count" ]; do sleep 0.001; done
  echo $(($(last_frame "$dir/trace") - sent)) >>"$dir/latency"
  echo $((returned - sent)) >>"$dir/xdotool"
  sleep 1.2  # past the closing wait, back to idle
done
echo "keystroke to next frame, the new picture drawn in between (from starting xdotool, which itself takes" \
  "a median $(median <"$dir/xdotool") us): median $(median <"$dir/latency") us, max $(sort -n "$dir/latency" | tail -1) us"
"$tool" close "$window"
wait $program

echo "== ringdrift's window over 10 s: it wakes to draw and to end its one-second waits"
start "$build/ringdrift" "$dir/trace"
sleep 2
woken=$(switches $program)
sleep 10
echo "wake-ups: $(awk -v n=$(($(switches $program) - woken)) 'BEGIN {printf "%.1f", n / 10}') a second"
"$tool" close "$(xdotool search --name '^ringdrift$' | head -1)"
wait $program

echo "== pollKey while drawing, and presenting one 640x480 frame"
"$build/ringbench" --benchmark_filter='^window' --benchmark_min_time=1
