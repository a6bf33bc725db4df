#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs the whole system without hardware: the printer
# emulator on a pseudo-terminal, the console's default port COM2 mapped to it, the
# card-terminal emulator on another with COM1 mapped to it, the server started on demand by
# a session bus of the run's own. Everything the run writes (port map, console profile,
# server registration, logs) stays in the build folder's run/.
# TOVRIN_MODEL chooses the printer model the emulator plays: 4, 5, 7 or 8 (default 8, the
# console's default); choose the same one in the console's model prompt.
# TOVRIN_RESTAURANT=1 makes the emulator play the restaurant variant (models 4 and 5 only);
# tick "Ресторант" beside the model in the console's model prompt.
# TOVRIN_TERMINAL_OPTIONS passes switches to the card-terminal emulator, for example
# "--decline 08" or "--customer-time 10000 --card 5555444433332222".
# One run at a time per build folder: a second start while one is open stops with a line
# naming it (exit code 3) and leaves it alone. Each run starts with an empty run/ and so a
# fresh console profile, but the printer log goes on across runs, each run's part opened
# by a line with its start. Ctrl-C (or SIGTERM) ends the console, then what was started
# for it, and the script exits with 130 (143).
# CMAKE_BUILD_PARALLEL_LEVEL sets how many compilers run at once (default: the cores).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TOVRIN_BUILD_DIR:-build}
model=${TOVRIN_MODEL:-8}
# The model's name as the console's model prompt shows it.
case $model in
  4) model_name="Verkon Nimbo" ;;
  5) model_name="RB902" ;;
  7) model_name="Verkon Cardo" ;;
  8) model_name="Verkon QT3400, Strandel" ;;
  *) echo "TOVRIN_MODEL is 4, 5, 7 or 8, not \"$model\"" >&2; exit 2 ;;
esac
printer_options=(--model "$model")
played="model $model"
model_choice="\"$model_name\""
case ${TOVRIN_RESTAURANT:-0} in
  0) ;;
  1)
    case $model in
      4 | 5) ;;
      *) echo "TOVRIN_RESTAURANT=1 needs TOVRIN_MODEL 4 or 5, not $model" >&2; exit 2 ;;
    esac
    printer_options+=(--restaurant)
    played+=", restaurant"
    model_choice+=" with \"Ресторант\" ticked"
    ;;
  *) echo "TOVRIN_RESTAURANT is 0 or 1, not \"$TOVRIN_RESTAURANT\"" >&2; exit 2 ;;
esac
source scripts/build-jobs.sh

# The lock is what makes a run open: the script and its console hold it, and the kernel
# drops it when both have ended, however they end, so a crashed or killed run never blocks
# the next while a console still open keeps its run open (a second run would rewrite the
# port map it reads). It sits beside run/, which a run empties, and is taken before
# anything is built or removed.
mkdir -p "$build"
lock=$build/run.lock
exec {lock_fd}<>"$lock"
if ! flock -n "$lock_fd"; then
  holder=$(<"$lock")
  echo "a run is already open on the build folder $(cd "$build" && pwd) (${holder:-just starting}):" \
    "end it before starting another" >&2
  exit 3
fi
printf 'PID %s, started %s' "$$" "$(date '+%Y-%m-%d %H:%M:%S')" >"$lock"

# The ends of a run: Ctrl-C, SIGTERM or its terminal closed (SIGHUP) leaves through the EXIT
# trap below, once the step that is running (a build, say) has stopped. A closing terminal
# sends SIGHUP more than once: only the first counts, so that the next cannot cut the ending
# short and leave the X server (in a session of its own) and the bus (which takes SIGHUP as
# a call to reload) running.
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'trap "" HUP; exit 129' HUP

bash scripts/install-deps.sh
# README's settings for build/, so that README's build and a run never rebuild each other's
# work; off, the warnings check is written out, since a folder keeps what it was once given.
bash scripts/configure.sh "$build" -DCMAKE_BUILD_TYPE=Release -DTOVRIN_WERROR=OFF
cmake --build "$build" -j"$jobs" --target Tovrinbench Tovrinhost Tovrinlink tovrin-printer-emulator \
  tovrin-card-terminal-emulator

case $build in
  /*) run=$build/run ;;
  *) run=$PWD/$build/run ;;
esac
# A fresh run/ (a fresh console profile among it), but what the printer printed in every
# run stays: its log goes on, each run's part opened by a line with the run's start. (A
# previous log that an earlier version of this script set aside stays too.)
log=$run/tovrin-printer-emulator.log
if [[ -d $run ]]; then
  find "$run" -mindepth 1 -maxdepth 1 ! -name "${log##*/}" \
    ! -name tovrin-printer-emulator.previous.log -exec rm -rf {} +
fi
mkdir -p "$run/config/tovrin" "$run/data"
printf '===== run started %s (PID %s, printer %s) =====\n' "$(date '+%Y-%m-%d %H:%M:%S')" "$$" \
  "$played" >>"$log"
# The server reads the port map, and the bus looks for the server's registration, in
# these folders; the bus started below hands them on to the server it starts.
export XDG_CONFIG_HOME=$run/config XDG_DATA_HOME=$run/data
# Qt and the server keep per-session files in a private runtime folder; a desktop session
# has one (and its display may live there), a bare login does not.
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
  mkdir -m 0700 "$run/runtime"
  export XDG_RUNTIME_DIR=$run/runtime
fi

# What the run started, in order (the console apart), so that it is ended in reverse.
programs=()
console=
bus=
# Ends the run: the console first, while its display and its bus are still there, then
# the server that the bus started for it, which ends once its client has gone (the bus
# leaves it to the system to reap, so it is waited for here by its state), then the rest,
# the last started first, each waited for: nothing is left behind. A closed terminal may
# have ended some already: one that cannot be signalled is gone, and is not waited for
# (bash would wait on for a child it has already reaped during an interrupted wait).
end_program() {
  if kill "$1" 2>/dev/null; then
    wait "$1" 2>/dev/null || true
  fi
}
stop_run() {
  trap '' INT TERM HUP
  local server=
  if [[ -n $bus ]]; then
    server=$(busctl --user call org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus \
      GetConnectionUnixProcessID s Tovrinhost.TovrinIface 2>/dev/null | cut -d' ' -f2 || true)
  fi
  [[ -z $console ]] || end_program "$console"
  for _ in $(seq 50); do
    [[ -n $server && $(ps -o stat= -p "$server") == [^Z]* ]] || break
    sleep 0.1
  done
  local i
  for ((i = ${#programs[@]} - 1; i >= 0; i--)); do
    end_program "${programs[i]}"
  done
}
trap stop_run EXIT

# Starts a program in the background with its standard output in run/NAME.out and its
# standard error added to run/NAME.log, and sets the variable named first to the first line
# it prints (an emulator's pseudo-terminal, the bus's address, the X server's display). The
# program does not get the lock: an emulator or bus left running by a killed script must
# not keep the run open.
start_program() {
  local variable=$1 name=$2
  shift 2
  local before
  before=$(stat -c %s "$run/$name.log" 2>/dev/null || echo 0)
  "$@" {lock_fd}>&- >"$run/$name.out" 2>>"$run/$name.log" &
  programs+=($!)
  for _ in $(seq 100); do
    [[ -s $run/$name.out ]] && break
    kill -0 "${programs[-1]}" 2>/dev/null || break
    sleep 0.1
  done
  local line
  line=$(head -n1 "$run/$name.out" 2>/dev/null || true)
  if [[ -z $line ]]; then
    echo "$name did not start:" >&2
    tail -c +$((before + 1)) "$run/$name.log" >&2
    exit 1
  fi
  printf -v "$variable" '%s' "$line"
}

# Without a display the console gets an X server of the run's own, started first so that it
# ends last. It runs in a session of its own, so that Ctrl-C in the terminal reaches only the
# script, which ends the console before its display. Only a holder of the run's cookie may
# connect: the server takes the cookie from the file whatever display it is filed under, the
# console looks it up under the display the server chose.
display_note=
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  export XAUTHORITY=$run/xauthority
  : >"$XAUTHORITY"
  cookie=$(mcookie)
  xauth -q add :0 . "$cookie"
  start_program display xvfb setsid Xvfb -displayfd 1 -nolisten tcp -auth "$XAUTHORITY" \
    -screen 0 1280x1024x24
  xauth -q add ":$display" . "$cookie"
  export DISPLAY=:$display
  display_note="no display: the console runs on an X server of the run's own (Xvfb, display"
  display_note+=" :$display), so its window is not seen"
fi

# The emulators, in the background, get Ctrl-C ignored from the shell, and so leave it to
# the script, which ends them after the console and the bus.
read -ra terminal_options <<<"${TOVRIN_TERMINAL_OPTIONS:-}"
start_program printer_pty tovrin-printer-emulator "$build/bin/tovrin-printer-emulator" "${printer_options[@]}"
start_program terminal_pty tovrin-card-terminal-emulator "$build/bin/tovrin-card-terminal-emulator" \
  "${terminal_options[@]}"
printf 'COM2=%s\nCOM1=%s\n' "$printer_pty" "$terminal_pty" >"$XDG_CONFIG_HOME/tovrin/ports.conf"

# A session bus of the run's own, also when the desktop has one: the server it starts
# must see the folders above, and the user's bus and registrations stay untouched. Its
# messages go to run/bus.log: the services it starts and, when it runs as root where the
# hard limit of open files cannot be raised (a container), that it kept the lower limit,
# which is plenty for the console and one server.
start_program bus_address bus dbus-daemon --session --nofork --print-address
bus=${programs[-1]}
export DBUS_SESSION_BUS_ADDRESS=$bus_address

echo "printer emulator ($played) on $printer_pty (COM2), card-terminal emulator on $terminal_pty (COM1)"
echo "port map: $XDG_CONFIG_HOME/tovrin/ports.conf"
echo "what the printer prints (receipts, journal, reports) in this run and the earlier ones: $log"
echo "the run's session bus, for busctl in another terminal:" \
  "export DBUS_SESSION_BUS_ADDRESS='$bus_address'"
[[ -n $display_note ]] && echo "$display_note"
echo "in the console: choose $model_choice in \"Настройки\" and Изпълнение, then Комуникация > Свързване"
# Model 4's restaurant variant greys the whole Продажби menu, so there is no card payment.
if [[ $model != 4 || ${TOVRIN_RESTAURANT:-0} != 1 ]]; then
  echo "a card payment: Продажби > Начало фискален бон (F2), Продажби > Продажба (F3)," \
    "Продажби > Обща сума (F7) with Плащане D, then Изпълнение in \"Плащане чрез POS\""
fi
# The console runs in the background, so that a signal reaches the script at once, which
# ends the console in order; the run ends with the console, with its exit code.
"$build/bin/Tovrinbench" &
console=$!
wait "$console"
