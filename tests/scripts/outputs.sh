#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Outputs that are not plain files (standard output, a pipe, a device, a
# link to a descriptor), outputs that clash, later recording files, long
# names, and help texts that cannot be written. Each case names its output
# inside the scratch folder: a link there stands for /dev/stdout, so that a
# wrong rename never replaces the system's own link.
source "$(dirname "$0")/script_common.bash"
ringview=$(realpath "$ringview") ringdrift=$(realpath "$ringdrift")
cd "$dir" || exit 1

gif_header() { [ "$(head -c 6 "$1")" = GIF89a ]; }
png_header() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]; }
is_gif() { gif_header "$1" && [ "$(tail -c 1 "$1" | od -An -tx1 | tr -d ' ')" = 3b ]; }
# keys_of FILE [SCRIPT]: FILE is a recorded session of SCRIPT (default ah-{wait:2}).
keys_of() {
  local script='ah-{wait:2}'
  [ "$(head -n 1 "$1")" = --clock=12:00:00.00 ] && [ "$(tail -n 1 "$1")" = "${2:-$script}" ]
}

# A link to this process's standard output, as /dev/stdout is one: written
# into through the pipe, the link kept.
ln -s /proc/self/fd/1 stdout
"$ringview" --display=headless --keys='ah-{wait:2}' --record-keys="$dir/stdout" 2>err | cat >got
check "keys to a link to standard output: exit 0" "[ \${PIPESTATUS[0]} -eq 0 ]"
check "keys to a link to standard output: the script comes through the pipe" "keys_of got"
check "keys to a link to standard output: the link stays" "[ \"\$(readlink stdout)\" = /proc/self/fd/1 ]"
"$ringview" --display=headless --keys='a{wait:1}' --record="$dir/stdout" | cat >got.gif
check "a recording to a link to standard output is a whole GIF" "is_gif got.gif"
"$ringview" --display=headless --keys="{shot:$dir/stdout}" | cat >got.png
check "a shot to a link to standard output is a PNG" "png_header got.png"
echo before >appended
"$ringview" --display=headless --keys='ah-{wait:2}' --record-keys="$dir/stdout" >>appended
check "keys to standard output appended to a file: after what was there" \
  "[ \"\$(head -n 1 appended)\" = before ] && tail -n +2 appended >appended.keys && keys_of appended.keys"
check "the link stays" "[ -L stdout ] && [ \"\$(ls -A | sort | tr '\n' ' ')\" = 'appended appended.keys err got got.gif got.png stdout ' ]"

# Standard output a terminal (script(1) gives the program one). script copies
# its own standard input into the terminal: none here, whatever the test's is.
if command -v script >/dev/null; then
  script -qec "$ringview --display=headless --keys=ah --record-keys=$dir/stdout" /dev/null </dev/null | tr -d '\r' >from_tty
  check "keys to a link to a terminal: the script comes through it" \
    "keys_of from_tty ah && [ -L stdout ]"
  rm from_tty
fi

# "-" is standard output, through a pipe and into a file.
"$ringview" --display=headless --keys='a{wait:1}' --record=- | cat >dash.gif
check "--record=- to a pipe is a whole GIF" "is_gif dash.gif"
"$ringview" --display=headless --keys='ah-{wait:2}' --record-keys=- >dash.keys
check "--record-keys=- to a file" "keys_of dash.keys"
check "no file named -" "[ ! -e ./- ]"
"$ringview" --display=headless --keys='{wait:1}v{wait:1}' --record=- 2>err >mode.gif
check "--record=- across a mode change: exit 0" "[ $? -eq 0 ]"
check "and one GIF, of the first mode" "is_gif mode.gif && [ \"\$(head -c 8 mode.gif | tail -c 2 | od -An -tu2 | tr -d ' ')\" = 320 ]"
check "and the message" \
  "grep -qxF 'ringview: the screen mode changed, so the recording in - ended there: a stream holds one GIF' err"

# A named pipe, a link to /dev/null, /dev/full.
# The reader is there before the program starts: the script holds the pipe
# open until the reader has it too.
mkfifo fifo
exec 5<>fifo
cat fifo >from_fifo 5>&- &
reader=$!
reads_fifo() { find "/proc/$reader/fd" -lname "$dir/fifo" | grep -q .; }
check "the pipe's reader opens it" "wait_for 20 reads_fifo"
"$ringview" --display=headless --keys='ah-{wait:2}' --record-keys="$dir/fifo"
check "keys to a named pipe: exit 0" "[ $? -eq 0 ]"
exec 5>&-
wait
check "keys to a named pipe: the reader gets them" "keys_of from_fifo && [ -p fifo ]"
# A pipe that nothing reads is refused at the start, never waited on.
mkfifo lonely
for output in --record-keys --record "--keys={shot:lonely}"; do
  what=$output
  [ "$output" = "--keys={shot:lonely}" ] || output="$output=lonely"
  timeout 30 "$ringview" --display=headless --keys='a{wait:1}' "$output" 2>err
  check "$what to a pipe that nothing reads: exit 1 at once" "[ $? -eq 1 ]"
  check "$what to a pipe that nothing reads: the reason" "grep -q ' lonely: no process reads the pipe\$' err"
done
ln -s /dev/null null.gif
"$ringdrift" --display=headless --keys='{wait:1}' --record="$dir/null.gif"
check "a recording to a link to /dev/null: exit 0, the link stays" "[ $? -eq 0 ] && [ -L null.gif ] && [ -c /dev/null ]"
check "nothing is left beside it" "[ -z \"\$(find . -name 'null.gif?*')\" ]"
"$ringview" --display=headless --keys=a --record-keys=/dev/full 2>err
check "keys to /dev/full: exit 1" "[ $? -eq 1 ]"
check "keys to /dev/full: the reason" "grep -qxF 'ringview: cannot write key script /dev/full: No space left on device' err"
"$ringview" --display=headless --keys=a --record-keys="$dir/stdout" 2>err >/dev/full
check "keys to standard output on /dev/full: exit 1" "[ $? -eq 1 ] && grep -q 'No space left on device' err"
"$ringview" --display=headless --keys=a --record-keys="$dir/stdout" 2>err >&-
check "keys to a closed standard output: exit 1, the link stays" "[ $? -eq 1 ] && [ -L stdout ]"
check "keys to a closed standard output: the reason" \
  "grep -qxF \"ringview: cannot write key script $dir/stdout: No such file or directory\" err"

# Two outputs of one name are refused before anything runs.
for outputs in "--record=same --record-keys=same" "--record=same --keys={shot:./same}" \
  "--record-keys=same --keys=a{shot:$dir/same}" "--record=- --record-keys=-"; do
  # shellcheck disable=SC2086 # the options, split on purpose
  "$ringview" --display=headless $outputs 2>err
  check "$outputs: exit 2" "[ $? -eq 2 ]"
  check "$outputs: the message" "grep -q 'both write to' err"
  check "$outputs: nothing is written" "[ ! -e same ]"
done
# Through a link to the folder, to a file not there yet.
mkdir real && ln -s real alias
"$ringview" --display=headless --record=real/x.gif --record-keys=alias/x.gif 2>err
check "two outputs through a link to their folder: exit 2" "[ $? -eq 2 ] && grep -q 'both write to alias/x.gif' err"
check "two outputs through a link to their folder: nothing is written" "[ -z \"\$(ls -A real)\" ]"
"$ringview" --display=headless --keys='{shot:twice.png}a{shot:twice.png}'
check "two shots of one name are no clash" "[ $? -eq 0 ] && png_header twice.png"

# Later files of a recording pass over the names taken.
mkdir later && echo keep >later/r-2.gif
"$ringview" --display=headless --keys='{wait:1}v{wait:1}' --record=later/r.gif 2>err
check "a later file: exit 0" "[ $? -eq 0 ]"
check "a later file: the name taken is kept" "[ \"\$(cat later/r-2.gif)\" = keep ]"
check "a later file: the next free name" "is_gif later/r-3.gif"
check "a later file: named" "grep -qxF 'ringview: the screen mode changed, so the recording went on in later/r-3.gif' err"
# The run's other outputs are names taken too.
"$ringview" --display=headless --keys='{wait:1}v{wait:1}' --record=later/k.gif --record-keys=later/k-2.gif 2>err
check "a later file beside the key script's name: exit 0" "[ $? -eq 0 ]"
check "a later file beside the key script's name: it passes over it" \
  "is_gif later/k.gif && is_gif later/k-3.gif && keys_of later/k-2.gif '{wait:1}v{wait:1}'"
check "a later file beside the key script's name: named" \
  "grep -qxF 'ringview: the screen mode changed, so the recording went on in later/k-3.gif' err"
long=$(printf 'n%.0s' {1..251})
"$ringview" --display=headless --keys='{wait:1}v{wait:1}' --record="later/$long.gif" 2>err
check "a later file that fails: exit 1" "[ $? -eq 1 ]"
check "a later file that fails: it is the one named" \
  "grep -q 'nnn-2.gif: File name too long$' err"

# A headless run whose only output fails ends there, with the system's reason.
timeout 20 "$ringdrift" --display=headless --keys='{wait:1000000}' --record=- 2>err | head -c 100 >/dev/null
check "a recording into a pipe whose reader went: exit 1" "[ \${PIPESTATUS[0]} -eq 1 ]"
check "a recording into a pipe whose reader went: the reason" "grep -qxF 'ringdrift: cannot write recording -: Broken pipe' err"
timeout 20 "$ringdrift" --display=headless --keys='{wait:1000000}' --record=/dev/full 2>err
check "a recording into a full disk: exit 1" "[ $? -eq 1 ]"
check "a recording into a full disk: the reason" \
  "grep -qxF 'ringdrift: cannot write recording /dev/full: No space left on device' err"

# Names up to the longest a directory holds.
mkdir long
for n in 249 252 255; do
  name=long/$(printf 'k%.0s' $(seq "$n"))
  "$ringview" --display=headless --keys='a' --record-keys="$name"
  check "a $n-byte key script name: written" "[ $? -eq 0 ] && [ -s $name ]"
  name=long/$(printf 'g%.0s' $(seq $((n - 4)))).gif
  "$ringview" --display=headless --keys='a' --record="$name" --keys="a{shot:${name%.gif}.png}"
  check "a $n-byte recording and shot: written" "[ $? -eq 0 ] && is_gif $name && png_header ${name%.gif}.png"
done
check "and nothing else is left" "[ \$(find long -type f | wc -l) -eq 9 ]"

# Help texts that cannot be written fail, with one line on stderr.
for option in --help --version --xscreensaver-line; do
  "$ringdrift" "$option" >/dev/full 2>err
  check "$option to /dev/full: exit 1, one line" "[ $? -eq 1 ] && [ \$(wc -l <err) -eq 1 ]"
  "$ringdrift" "$option" >&- 2>err
  check "$option to a closed stdout: exit 1, one line" "[ $? -eq 1 ] && [ \$(wc -l <err) -eq 1 ]"
  "$ringdrift" "$option" >out 2>err
  check "$option: exit 0, said" "[ $? -eq 0 ] && [ -s out ] && [ ! -s err ]"
done

exit $fail
