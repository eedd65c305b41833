# shellcheck shell=bash
# Sourced by scripts/e2e and scripts/check-package: a private X server and what they do to irmeter's
# windows with xdotool, from outside the program. Without a window manager, windows are found by
# name or class and given the keyboard focus explicitly.

# Starts Xvfb on a display number it picks itself and exports DISPLAY. $1: a folder for its files.
xsession_start() {
    local dir=$1
    : >"$dir/display"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    XSESSION_PID=$!
    for _ in $(seq 100); do
        [ -s "$dir/display" ] && break
        if ! kill -0 "$XSESSION_PID" 2>/dev/null; then
            echo "Xvfb did not start:" >&2
            cat "$dir/xvfb.log" >&2
            return 1
        fi
        sleep 0.1
    done
    [ -s "$dir/display" ] || { echo "Xvfb did not report its display within 10 s" >&2; return 1; }
    DISPLAY=":$(head -n 1 "$dir/display")"
    export DISPLAY
}

xsession_stop() {
    if [ -n "${XSESSION_PID:-}" ]; then
        kill "$XSESSION_PID" 2>/dev/null || true
        wait "$XSESSION_PID" 2>/dev/null || true
        XSESSION_PID=""
    fi
}

# Prints the id of the first visible window whose name matches the regular expression $1, waiting
# at most $2 seconds; fails when none comes.
wait_for_window() {
    local ids
    ids=$(timeout "$2" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null) || return 1
    echo "${ids%%$'\n'*}"
}

# Prints the id of a visible window of class $1 other than the windows $3...; waits at most $2 s.
# For message boxes, whose title is empty.
wait_for_other_window() {
    local class=$1 seconds=$2 id
    shift 2
    local deadline=$((SECONDS + seconds))
    while [ "$SECONDS" -le "$deadline" ]; do
        for id in $(xdotool search --onlyvisible --class "$class" 2>/dev/null); do
            if ! printf '%s\n' "$@" | grep -qx "$id"; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# Succeeds once the window $1 is no longer visible, waiting at most $2 s.
wait_until_gone() {
    local deadline=$((SECONDS + $2))
    while [ "$SECONDS" -le "$deadline" ]; do
        xdotool search --onlyvisible --class '.' 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    return 1
}

# Waits at most $2 s for the process $1 (a child of this shell) to end; returns its exit status,
# or 124 when it is still running.
wait_for_exit() {
    local deadline=$((SECONDS + $2))
    while kill -0 "$1" 2>/dev/null && [ "$SECONDS" -le "$deadline" ]; do
        sleep 0.1
    done
    kill -0 "$1" 2>/dev/null && return 124
    local status=0
    wait "$1" || status=$?
    return "$status"
}

# The main window's toolbar: Start, Pause, Options, Clear and Export from the left, Close at the
# right end, icons above their texts. Clicks at the middle of a button, relative to the window.
click_in_window() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}
click_start() { click_in_window "$1" 40 32; }
click_export() { click_in_window "$1" 284 32; }
click_close() {
    local WIDTH
    eval "$(xdotool getwindowgeometry --shell "$1" | grep '^WIDTH=')"
    click_in_window "$1" $((WIDTH - 42)) 32
}

# Types the text $2 into the window $1 and presses Enter.
type_and_enter() {
    xdotool windowfocus --sync "$1"
    xdotool type --delay 10 "$2"
    xdotool key Return
}
