#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs the whole system without hardware: the printer
# emulator on a pseudo-terminal, the console's default port COM2 mapped to it, the server
# started on demand by a session bus of the run's own. Everything the run writes (port
# map, console profile, server registration, logs) stays in the build folder's run/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TOVRIN_BUILD_DIR:-build}

bash scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)" --target Tovrinbench Tovrinhost Tovrinlink tovrin-printer-emulator

case $build in
  /*) run=$build/run ;;
  *) run=$PWD/$build/run ;;
esac
rm -rf "$run"
mkdir -p "$run/config/tovrin" "$run/data"
# The server reads the port map, and the bus looks for the server's registration, in
# these folders; the bus started below hands them on to the server it starts.
export XDG_CONFIG_HOME=$run/config XDG_DATA_HOME=$run/data

"$build/bin/tovrin-printer-emulator" >"$run/emulator.out" 2>"$run/emulator.log" &
emulator=$!
trap 'kill "$emulator" 2>/dev/null || true; wait "$emulator" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [[ -s $run/emulator.out ]] && break
  kill -0 "$emulator" 2>/dev/null || break
  sleep 0.1
done
pty=$(head -n1 "$run/emulator.out" 2>/dev/null || true)
if [[ -z $pty ]]; then
  echo "the printer emulator did not start:" >&2
  cat "$run/emulator.log" >&2
  exit 1
fi
echo "COM2=$pty" >"$XDG_CONFIG_HOME/tovrin/ports.conf"
echo "printer emulator on $pty; COM2 maps to it ($XDG_CONFIG_HOME/tovrin/ports.conf)"

console=("$build/bin/Tovrinbench")
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "no display: running the console under Xvfb (xvfb-run), so its window is not seen"
  console=(xvfb-run -a "${console[@]}")
fi
# A session bus of the run's own, also when the desktop has one: the server it starts
# must see the folders above, and the user's bus and registrations stay untouched.
echo "in the console: choose the printer model, then Комуникация > Свързване"
dbus-run-session -- "${console[@]}"
