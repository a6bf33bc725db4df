#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs the whole system without hardware: the printer
# emulator on a pseudo-terminal, the console's default port COM2 mapped to it, the
# card-terminal emulator on another with COM1 mapped to it, the server started on demand by
# a session bus of the run's own. Everything the run writes (port map, console profile,
# server registration, logs) stays in the build folder's run/.
# TOVRIN_TERMINAL_OPTIONS passes switches to the card-terminal emulator, for example
# "--decline 08" or "--customer-time 10000 --card 5555444433332222".
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TOVRIN_BUILD_DIR:-build}

bash scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)" --target Tovrinbench Tovrinhost Tovrinlink tovrin-printer-emulator \
  tovrin-card-terminal-emulator

case $build in
  /*) run=$build/run ;;
  *) run=$PWD/$build/run ;;
esac
rm -rf "$run"
mkdir -p "$run/config/tovrin" "$run/data"
# The server reads the port map, and the bus looks for the server's registration, in
# these folders; the bus started below hands them on to the server it starts.
export XDG_CONFIG_HOME=$run/config XDG_DATA_HOME=$run/data

emulators=()
stop_emulators() {
  for pid in "${emulators[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
}
trap stop_emulators EXIT

# Starts an emulator program in the background and sets the variable named first to the
# pseudo-terminal it plays on.
start_emulator() {
  local variable=$1 name=$2
  shift 2
  "$build/bin/$name" "$@" >"$run/$name.out" 2>"$run/$name.log" &
  emulators+=($!)
  for _ in $(seq 100); do
    [[ -s $run/$name.out ]] && break
    kill -0 "${emulators[-1]}" 2>/dev/null || break
    sleep 0.1
  done
  local path
  path=$(head -n1 "$run/$name.out" 2>/dev/null || true)
  if [[ -z $path ]]; then
    echo "$name did not start:" >&2
    cat "$run/$name.log" >&2
    exit 1
  fi
  printf -v "$variable" '%s' "$path"
}

read -ra terminal_options <<<"${TOVRIN_TERMINAL_OPTIONS:-}"
start_emulator printer_pty tovrin-printer-emulator
start_emulator terminal_pty tovrin-card-terminal-emulator "${terminal_options[@]}"
printf 'COM2=%s\nCOM1=%s\n' "$printer_pty" "$terminal_pty" >"$XDG_CONFIG_HOME/tovrin/ports.conf"
echo "printer emulator on $printer_pty (COM2), card-terminal emulator on $terminal_pty (COM1)"
echo "port map: $XDG_CONFIG_HOME/tovrin/ports.conf"

console=("$build/bin/Tovrinbench")
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "no display: running the console under Xvfb (xvfb-run), so its window is not seen"
  console=(xvfb-run -a "${console[@]}")
fi
# A session bus of the run's own, also when the desktop has one: the server it starts
# must see the folders above, and the user's bus and registrations stay untouched.
echo "in the console: choose the printer model, then Комуникация > Свързване"
echo "a card payment: Sales > Total (F7), payment type D, then Изпълнение in \"Плащане чрез POS\""
dbus-run-session -- "${console[@]}"
