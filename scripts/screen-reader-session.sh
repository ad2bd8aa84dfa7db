# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by screen-reader-check.sh: a desktop session of its own, headless,
# with the Orca screen reader writing what it speaks to its debug file
# (X server, D-Bus session, accessibility bus, openbox, speech-dispatcher
# with espeak-ng into a silent sound device). Orca 43 runs once per user and
# ignores SIGTERM; keys reach it only once a window of a program has the
# focus; Qt programs need QT_LINUX_ACCESSIBILITY_ALWAYS_ON.
# Its packages are SCREEN_READER_PACKAGES of scripts/common.sh.

SR_DIR=""
SR_MARK=0
SR_PROGRAM=""

# sr_start DIR: starts the session in DIR; on failure prints why and returns 1.
sr_start() {
    SR_DIR="$1"
    mkdir -p "$SR_DIR/home/.config/speech-dispatcher" "$SR_DIR/run" "$SR_DIR/prefs" "$SR_DIR/sd-log"
    chmod 700 "$SR_DIR/run"
    if pgrep -u "$(id -u)" -x orca >/dev/null; then
        echo "another Orca of this user runs, and Orca refuses a second one"
        return 1
    fi
    [ -x /usr/libexec/at-spi-bus-launcher ] || { echo "no accessibility bus (at-spi2-core)"; return 1; }
    local display
    display=$((400 + RANDOM % 500))
    while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
        display=$((display + 1))
    done
    export DISPLAY=":$display" HOME="$SR_DIR/home" XDG_RUNTIME_DIR="$SR_DIR/run"
    export XDG_CONFIG_HOME="$SR_DIR/home/.config" XDG_DATA_HOME="$SR_DIR/home/.local/share"
    export XDG_CACHE_HOME="$SR_DIR/home/.cache"
    export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    # Orca's own words in German where the locale exists; what is checked
    # are the programs' texts, which do not depend on it.
    if locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
        export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
    else
        export LANG=C.UTF-8 LC_ALL=C.UTF-8
    fi
    export LANGUAGE=de_DE:de
    printf 'pcm.!default {\n    type null\n}\n' > "$HOME/.asoundrc"
    cat > "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<EOT
LogLevel 3
LogDir "$SR_DIR/sd-log"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "de"
AudioOutputMethod "alsa"
EOT
    # Orca's debug file is block-buffered: its start-up hook reopens it
    # line by line.
    cat > "$SR_DIR/prefs/orca-customizations.py" <<'EOT'
import orca.debug as _debug
if _debug.debugFile:
    _name = _debug.debugFile.name
    _debug.debugFile.flush()
    _debug.debugFile = open(_name, 'a', buffering=1)
EOT
    (cd "$SR_DIR" && exec setsid Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp > xvfb.log 2>&1) &
    echo $! > "$SR_DIR/xvfb.pid"
    disown
    local _
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
    [ -e "/tmp/.X11-unix/X$display" ] || { echo "the X server did not start"; return 1; }
    dbus-launch --sh-syntax > "$SR_DIR/dbus.env" || { echo "no D-Bus session"; return 1; }
    # shellcheck disable=SC1091
    . "$SR_DIR/dbus.env"
    setsid /usr/libexec/at-spi-bus-launcher --launch-immediately > "$SR_DIR/atspi.log" 2>&1 &
    echo $! > "$SR_DIR/atspi.pid"
    disown
    sleep 1
    setsid openbox > "$SR_DIR/openbox.log" 2>&1 &
    echo $! > "$SR_DIR/openbox.pid"
    disown
    setsid speech-dispatcher -s -t 0 > "$SR_DIR/sd.out" 2>&1 &
    echo $! > "$SR_DIR/sd.pid"
    disown
    sleep 1
    : > "$SR_DIR/orca.debug"
    setsid orca -u "$SR_DIR/prefs" --debug-file="$SR_DIR/orca.debug" > "$SR_DIR/orca.out" 2>&1 &
    echo $! > "$SR_DIR/orca.pid"
    disown
    for _ in $(seq 100); do grep -qa "SPEECH OUTPUT" "$SR_DIR/orca.debug" && return 0; sleep 0.2; done
    echo "Orca did not start (see $SR_DIR/orca.out)"
    return 1
}

sr_session_of() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
    # shellcheck disable=SC2086
    set -- ${stat##*) }
    echo "$4"
}

# sr_stop: ends what sr_start and sr_program started, by their PIDs, and the
# helpers that D-Bus started for this session.
sr_stop() {
    [ -n "$SR_DIR" ] && [ -d "$SR_DIR" ] || return 0
    local pidfile p ours
    sr_end_program
    [ -f "$SR_DIR/orca.pid" ] && kill -9 "$(cat "$SR_DIR/orca.pid")" 2>/dev/null
    # This script and what it runs share its session id; what it started for
    # the desktop runs in sessions of their own.
    ours=$(sr_session_of $$)
    for p in /proc/[0-9]*; do
        grep -qzx "XDG_RUNTIME_DIR=$SR_DIR/run" "$p/environ" 2>/dev/null || continue
        [ "$(sr_session_of "${p#/proc/}")" = "$ours" ] || kill "${p#/proc/}" 2>/dev/null
    done
    [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null
    sleep 0.5
    for pidfile in "$SR_DIR"/*.pid; do
        [ -f "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null
        rm -f "$pidfile"
    done
    true
}

# sr_program DIR COMMAND...: starts a program in DIR within the session and
# waits for its window to have the focus.
sr_program() {
    local dir="$1"
    shift
    sr_mark
    (cd "$dir" && exec setsid "$@" > "$SR_DIR/program.log" 2>&1) &
    SR_PROGRAM=$!
    echo "$SR_PROGRAM" > "$SR_DIR/program.pid"
}

sr_end_program() {
    [ -n "$SR_PROGRAM" ] && kill "$SR_PROGRAM" 2>/dev/null && wait "$SR_PROGRAM" 2>/dev/null
    SR_PROGRAM=""
    rm -f "$SR_DIR/program.pid"
    true
}

# What Orca spoke since the mark, one utterance a line.
sr_spoken() {
    tail -n +$((SR_MARK + 1)) "$SR_DIR/orca.debug" | awk '
        /SPEECH OUTPUT: / { inside = 1; sub(/^[0-9:.]+ - SPEECH OUTPUT: /, "") }
        inside { line = $0; sub(/^ {18}/, "", line)
                 if (line ~ /\{.established/) { sub(/\{.established.*/, "", line); print line; inside = 0 }
                 else print line }'
}

# From here on sr_spoken and sr_expect hear only what comes next.
sr_mark() { SR_MARK=$(wc -l < "$SR_DIR/orca.debug"); }

# sr_keys KEY...: presses each key (xdotool's names); "type:TEXT" types TEXT,
# "sleep:SECONDS" waits.
sr_keys() {
    local key
    sr_mark
    for key in "$@"; do
        case "$key" in
            type:*) xdotool type --delay 60 "${key#type:}" ;;
            sleep:*) sleep "${key#sleep:}" ;;
            # Qt's menu bar misses an Alt that is let go as fast as xdotool does.
            alt+*) xdotool keydown alt; sleep 0.2; xdotool key "${key#alt+}"; sleep 0.2; xdotool keyup alt ;;
            *) xdotool key "$key" ;;
        esac
        sleep 0.4
    done
}

SR_FAILURES=0

# sr_expect WHAT REGEX [SECONDS]: waits until Orca has spoken a line that
# matches REGEX (grep -E) since the last keys, and reports WHAT.
sr_expect() {
    local what="$1" pattern="$2" seconds="${3:-6}" waited=0
    while ! sr_spoken | grep -qE -- "$pattern"; do
        if [ "$waited" -ge $((seconds * 5)) ]; then
            echo "FAILED  $what: Orca did not say /$pattern/; it said:"
            sr_spoken | sed 's/^/          /' | tail -n 12
            SR_FAILURES=$((SR_FAILURES + 1))
            return 1
        fi
        sleep 0.2
        waited=$((waited + 1))
    done
    echo "ok      $what: $(sr_spoken | grep -E -- "$pattern" | head -n 1)"
}
