# Sourced by the scripts that drive the installed host program as a user would: the program
# installed into $work, started with a document open, and the means to find its windows, open
# its menus and send it keys and pointer moves through the input driver ($driver).
# The caller sets build, makepdf, driver and artifacts before sourcing this.

source "$(dirname "${BASH_SOURCE[0]}")/installedlayout.sh"
mkdir -p "$artifacts"
session_name=$(basename "$0" .sh)
# The eyes of the scripts: lists the windows shown, and waits for one (see its source).
window_list_tool="$(dirname "$driver")/trovane_window_list"

fail() {
  echo "$session_name: $*" >&2
  echo "$session_name: the windows on the display:" >&2
  xwininfo -root -children >&2 || true
  import -window root "$artifacts/failure.png" || true
  cat "$work/log.txt" >&2 || true
  exit 1
}
source "$(dirname "${BASH_SOURCE[0]}")/../support/failedcommand.sh"
report_failed_commands "$session_name"

press() { "$driver" "$@" 2> "$work/driver.txt" || { cat "$work/driver.txt" >&2; fail "input: $*"; }; }

# The program as the installer lays it out, with its own settings, started as run.sh starts it
# with a document of PAGES numbered pages open. A new job at start; the main window closes once
# the PDF is made, which ends the host, without the question to save the job, which these
# sessions do not look at. SETTINGS, when given, is the user.ini to start with in place of
# that. Leaves the host's process in $host, the install in $prefix.
start_host() {
  local pages=$1 settings=${2:-'[main]\nstart=0\nclose=1\nqsave=0\n'}
  prefix="$work/install"
  cmake --install "$build" --prefix "$prefix" > /dev/null
  export TROVANE_SETTINGS_DIR="$prefix/settings"
  printf "$settings" > "$prefix/settings/user.ini"
  "$makepdf" "$work/Numbers.pdf" "$pages"
  mkdir -p "$work/out"
  launch_host
}

# The installed program started as start_host starts it, with the settings it has now: a
# start after start_host's host has ended is the user's next start. Commands reach the host's
# script through descriptor 3; a caller's on_exit names a function that the exit runs too, and
# its before_main_window one that runs before the main window is waited for (a box at start).
# A caller's host_options array adds options of the host's (a slow host: --tick-ms N).
launch_host() {
  rm -f "$work/script"
  mkfifo "$work/script"
  # Only a hang meets this limit: it stays below the longest script's own (1,500 s), with room
  # for a walk on a loaded two-core machine; both scaled alike.
  # What the program says on its terminal is kept too, for the sessions that look at it.
  timeout "$(scaled 1400)" "$prefix/program/pdfhost" --launch --output-dir "$work/out" --open "$work/Numbers.pdf" \
    --log "$work/log.txt" --script "$work/script" ${host_options[@]+"${host_options[@]}"} 2> >(tee -a "$work/terminal.txt" >&2) &
  host=$!
  trap end_session EXIT
  exec 3> "$work/script"
  [ -z "${before_main_window:-}" ] || "$before_main_window"
  wait_for_main_window
}

# A display of the script's own, for a script whose own displays replace the pool's (a caller
# that sets DISPLAY=none before sourcing this):
xvfb=""
stop_display() {
  [ -n "$xvfb" ] || return 0
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
}

# The end of the script, however it comes (a failure, a time limit's signal): the host it
# started ends, the caller's on_exit runs, and the display it started last ends.
end_session() {
  stop_host_at_exit
  [ -z "${on_exit:-}" ] || "$on_exit"
  stop_display
  leave_layout
}
trap 'exit 1' TERM INT HUP

# A virtual display of SIZE (WIDTHxHEIGHT) on a number the server picks itself; the script's
# tools and the program use it from here on. Leaves its size in display_width, display_height.
start_display() {
  local report="$work/display" number=""
  : > "$report"
  # -noreset: a server left by its last client starts over, and a program that opens the
  # display meanwhile fails to start; the scripts' short-lived tools leave it all the time.
  # -r: no key repeats, which a loaded machine made of a key held while the program ran.
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset -r 3>"$report" >/dev/null 2>"$work/xvfb.log" &
  xvfb=$!
  trap end_session EXIT
  local end
  end=$(deadline 10)
  while [ "$SECONDS" -le "$end" ]; do
    number=$(tr -d '[:space:]' < "$report")
    [ -n "$number" ] && break
    pause 0.05
  done
  [ -n "$number" ] || { cat "$work/xvfb.log" >&2; fail "the virtual display of $1 did not start"; }
  export DISPLAY=":$number"
  read -r display_width display_height < <(xwininfo -root |
    awk '/^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print w, h}')
}

# "quit" to the host's script: the host ends within SECONDS (300 unless given), nothing the
# program shows may hold it.
quit_host() {
  echo quit >&3
  wait_for_host_end "the quit" "${1:-300}"
}

# What the program said on its terminal in every run so far that a user must never see: the
# toolkit's complaints, a sanitizer's report, a crash. One a line.
terminal_complaints() {
  grep -E 'CRITICAL|WARNING|Gtk-|GLib-|Debug: |Negative content|runtime error|Sanitizer|Segmentation' \
    "$work/terminal.txt" 2> /dev/null || true
}
check_terminal() {
  local found
  found=$(terminal_complaints)
  [ -z "$found" ] || fail "$1: the terminal says: $found"
}

# A window titled TITLE shown on the display: its id in $window. Fails when the host ends first;
# FAILURE, when given, says what did not come about when the window does not appear.
wait_for_titled() {
  local status=0
  window=$("$window_list_tool" --wait-titled "$1" --seconds "$(scaled 120)" --while "$host") || status=$?
  case $status in
    0) ;;
    3) fail "the host ended before \"$1\" appeared" ;;
    *) fail "${2:-\"$1\" did not appear}" ;;
  esac
}

# No window titled TITLE left on the display within 30 s (scaled); FAILURE says what stayed.
wait_gone() {
  "$window_list_tool" --wait-untitled "$1" --seconds "$(scaled 30)" || fail "$2"
}

# The program still runs, its main window on the display; WHAT names the step in a failure.
still_running() {
  still_runs "$host" || fail "$1: the program ended"
  find_window
  [ -n "$window" ] && shown "$window" || fail "$1: the main window is gone"
}

# The host's process and all that descend from it, comma-separated: the timeout command
# around the program, the program, and what they started.
host_processes() {
  local found=$host next=$host
  while next=$(pgrep -d, -P "$next"); do found+=",$next"; done
  echo "$found"
}

# A host that did not end when asked: what still runs of it, and where each of the program's
# threads stands, go to the output, and it is killed, so that the failure says where it hung
# and the run does not wait on it until the test's limit (a signal only asks the host to end;
# $host is the timeout command around it).
end_hung_host() {
  local processes program
  processes=$(host_processes)
  echo "$session_name: what still runs of the host:" >&2
  ps -o pid,ppid,stat,etime,time,args -p "$processes" >&2 || true
  for program in $(ps -o pid=,comm= -p "$processes" | awk '$2 == "pdfhost" {print $1}'); do
    command -v gdb > /dev/null || break
    echo "$session_name: the threads of $program:" >&2
    gdb -p "$program" -batch -ex "thread apply all bt" 2> /dev/null | grep -E '^(Thread|#)' >&2 || true
  done
  kill -KILL ${processes//,/ } 2> /dev/null || true
}

# A script that ends with its host still running asks it to end, and ends it within seconds.
stop_host_at_exit() {
  [ -n "${host:-}" ] || return 0
  kill "$host" 2> /dev/null || return 0
  local end
  end=$(deadline 10)
  while [ "$SECONDS" -le "$end" ]; do
    still_runs "$host" || return 0
    pause 0.1
  done
  end_hung_host
}

# The host ends within SECONDS (60 unless given; scaled) with STATUS (0 unless given); WHAT names the
# step in a failure.
wait_for_host_end() {
  local what=${1:-the end} seconds expected=${3:-0} status=0 end
  seconds=$(scaled "${2:-60}")
  end=$((SECONDS + seconds))
  while [ "$SECONDS" -le "$end" ]; do
    still_runs "$host" || break
    pause 0.1
  done
  if still_runs "$host"; then
    local last
    last=$(tail -n 1 "$work/log.txt" 2>/dev/null || true)
    # The display as the hang left it: the failure's own picture comes after the host is gone.
    import -window root "$artifacts/hung.png" || true
    end_hung_host
    fail "$what: the host still runs after $seconds s; its log ends with: $last"
  fi
  wait "$host" || status=$?
  host=""
  exec 3>&-
  [ "$status" -eq "$expected" ] || fail "$what: the host exited with $status, not $expected"
}

# A top-level window by the start of its title: looked up anew each time, as the toolkit may
# replace the window that carries it. Leaves its id in $window, empty when there is none.
find_titled() {
  read_window_tree
  window=""
  # The text before the first title that starts so; its last line starts with the window's id.
  local before=${tree%%\""$1"*}
  [ "$before" != "$tree" ] || return 0
  read -r window _ <<< "${before##*$'\n'}"
}
find_window() { find_titled "Trovane Duzudid - "; }

# The start-up wait, titled with the program's name alone, stands over the middle of the main
# window until the program is ready: a key or a focus meant for the main window would go to it.
startup_wait_shown() {
  local line id
  read_window_tree
  while IFS= read -r line; do
    [[ $line == *'"Trovane Duzudid":'* ]] || continue
    read -r id _ <<< "$line"
    shown "$id" && return 0
  done <<< "$tree"
  return 1
}

# The main window shown, and the start-up wait gone.
wait_for_main_window() {
  window=""
  local end
  end=$(deadline 60)
  while [ "$SECONDS" -le "$end" ]; do
    find_window
    [ -n "$window" ] && shown "$window" && ! startup_wait_shown && break
    window=""
    still_runs "$host" || fail "the host ended before the main window appeared"
    pause 0.1
  done
  [ -n "$window" ] || fail "the main window did not appear"
  # The window still grows to its place, and the palettes come, once it is shown.
  wait_for_settled
}

# After a start the window takes its place and the palettes come one by one: waits until the
# list of shown windows is the same in three looks in a row, half a second apart.
wait_for_settled() {
  local last="" now same=0 end
  end=$(deadline 120)
  while [ "$SECONDS" -le "$end" ]; do
    now=$(shown_windows)
    if [ -n "$now" ] && [ "$now" = "$last" ]; then
      same=$((same + 1))
      [ "$same" -ge 2 ] && return 0
    else
      same=0
      last=$now
    fi
    pause 0.5
  done
  fail "the windows did not settle"
}

# The processor time, in clock ticks, that the host and the processes it started have used.
host_cpu_ticks() {
  local pid ticks total=0
  for pid in "$host" $(pgrep -P "$host" 2> /dev/null); do
    ticks=$(awk '{print $14 + $15}' "/proc/$pid/stat" 2> /dev/null) || continue
    total=$((total + ${ticks:-0}))
  done
  echo "$total"
}

# Waits until the program has done what it was given: for a second it uses less than a tenth of
# a core (at most two clock ticks a quarter second; the host's idle timer alone costs a few
# hundredths, so its time never stands quite still). A fixed wait is too short on a loaded
# machine. A program that never rests (a blinking caret) is let go after ten seconds.
wait_for_program_rest() {
  local before now still=0
  before=$(host_cpu_ticks)
  for _ in $(seq 1 40); do
    pause 0.25
    now=$(host_cpu_ticks)
    if [ $((now - before)) -le 2 ]; then still=$((still + 1)); else still=0; fi
    [ "$still" -ge 4 ] && return 0
    before=$now
  done
  return 0
}

# Where a window is now (the main window by default): the toolkit may still move it while the
# program starts. Leaves left, top, width and height.
measure() {
  local id line attempt
  for attempt in 1 2; do
    if [ -z "${1:-}" ]; then
      find_window
      id=$window
    else
      id=$(current_id "$1")
    fi
    line=$(shown_windows | awk -v id="$id" '$1 == id && id != "" {print $2, $3, $4, $5; exit}')
    [ -n "$line" ] && break
    # The toolkit may replace a window between the look-up and the measure: it is looked up
    # again once the program has done so; one that is gone for good is a failure that says so.
    [ "$attempt" -eq 2 ] && fail "the window ${1:-main} is gone"
    wait_for_program_rest
  done
  read -r top left width height <<< "$line"
}

# A point of a window (the main window by default) by its place from the window's top left
# corner, as a step of the input driver.
at() {
  measure "${3:-}"
  echo "move:$((left + $1)),$((top + $2))"
}

# Where and how large the windows a script found were, by the id it found them under: the
# toolkit may replace a palette's window with another of the same size, and palettes carry
# no title on the display to find them by.
declare -A found_at=()

# Remembers where the window ID is, so that it can be found again when replaced.
remember_window() { found_at[$1]=$(shown_windows | awk -v id="$1" '$1 == id {print $2, $3, $4, $5, $6}'); }

# The window that stands for ID now: ID itself while it is shown, else the shown window of the
# same size and kind nearest to where ID was.
current_id() {
  local id=$1 was=${found_at[$1]:-}
  shown_windows | awk -v was="$was" -v id="$id" '
    BEGIN {split(was, w, " "); best = -1}
    $1 == id {found = id; exit}
    was != "" && $4 == w[3] && $5 == w[4] && $6 == w[5] {
      d = ($2 - w[1]) ^ 2 + ($3 - w[2]) ^ 2
      if (best < 0 || d < best) {best = d; found = $1} }
    END {print found == "" ? id : found}'
}

# Without a window manager the keys go to the window under the pointer.
point_at_window() {
  measure
  press "move:$((left + width / 2)),$((top + height / 2))" wait:300
}

# The title ends in "*" once the job has changed; a busy machine may take a while.
wait_for_change() {
  "$window_list_tool" --wait-titled "Trovane Duzudid - " --ending "*" --seconds "$(scaled 120)" > /dev/null ||
    fail "$1"
}

# The windows shown on the display, one "id top left width height override-redirect" line each,
# the top of the stack first.
shown_windows() { window_list; }

# The top-level window that holds the keyboard, or "none".
keyboard_window() { window_list --keyboard; }

window_list() { "$window_list_tool" "$@" 2>/dev/null || true; }

# The pop-up windows on the display: viewable override-redirect windows (menus, tool tips, lists).
popups() { shown_windows | awk '$6 == "yes"'; }

# The menu a key opened: a pop-up that was not there before, just below the menu bar (a tool
# tip shows at the pointer, which rests in the middle of the window).
new_menu() {
  popups | awk -v top="$top" 'NR == FNR {seen[$1] = 1; next}
                             !($1 in seen) && $2 < top + 100 {print $1; exit}' <(printf '%s\n' "$1") -
}

# A window that was not on the display in BEFORE (a window list) and is now, above the main
# window: its id in $opened.
wait_for_new_window() {
  local before=$1 what=$2 end
  end=$(deadline 30)
  while [ "$SECONDS" -le "$end" ]; do
    opened=$(shown_windows | awk 'NR == FNR {seen[$1] = 1; next} !($1 in seen) && $6 == "no" {print $1; exit}' \
               <(printf '%s\n' "$before") -)
    [ -n "$opened" ] && return 0
    pause 0.1
  done
  fail "$what did not open"
}

# The window ID holds the keyboard (a window shown takes it once the program gets to it; a key
# pressed before goes to the window that had it), within 30 s (scaled); WHAT names it.
wait_for_keyboard() {
  local holder="" end
  end=$(deadline 30)
  while [ "$SECONDS" -le "$end" ]; do
    holder=$(keyboard_window)
    [ "$holder" = "$1" ] && return 0
    pause 0.1
  done
  fail "$2 never took the keyboard: $holder has it"
}

# The window ID, closed by Escape, leaves the display; WHAT names it in a failure.
wait_for_gone() {
  "$window_list_tool" --wait-gone "$1" --seconds "$(scaled 30)" || fail "$2 stayed open after Escape"
}

# Whether the window ID is shown on the display.
shown() {
  local list
  list=$("$window_list_tool" 2>/dev/null) || list=""
  [[ $'\n'$list == *$'\n'"$1 "* ]]
}

# A menu opens in its own time on a busy machine, and a key pressed while the toolkit is busy
# can be lost: the item keys wait until the menu is seen open; a menu that does not open is
# closed and asked for again. The item is chosen by its underlined letter or by the keys given
# (arrows, then return). A caller may name in menu_key a function that presses the menu's key
# in its own way (given the key as "key:alt+LETTER").
choose() {
  local menu=$1 before opened end
  shift
  local keys=()
  for key in "$@"; do keys+=("key:$key"); done
  for _ in 1 2 3; do
    before=$(popups)
    "${menu_key:-press}" "key:alt+$menu"
    end=$(deadline 30)
    while [ "$SECONDS" -le "$end" ]; do
      opened=$(new_menu "$before")
      if [ -n "$opened" ]; then
        # A caller may look at the open menu first: on_menu names a function given its id.
        [ -z "${on_menu:-}" ] || "$on_menu" "$opened"
        press "${keys[@]}"
        "$window_list_tool" --wait-gone "$opened" --seconds "$(scaled 30)" && return 0
        fail "the menu stayed open after keys $*"
      fi
      pause 0.1
    done
    echo "$session_name: the menu of alt+$menu did not open; asking again" >&2
    press key:escape key:escape
    point_at_window
  done
  fail "the menu of alt+$menu did not open"
}

# A picture of a window (the main window by default) kept with the test's output: the part of
# the screen it covers, so that the palettes docked on it, top-level windows of their own, show.
snapshot() {
  measure "${2:-}"
  import -window root -crop "${width}x${height}+${left}+${top}" +repage "$artifacts/$1.png" ||
    fail "no screenshot $1"
}

# Ctrl+G in the main window: the host saves the imposed PDF, the main window closes and the
# host ends. The one saved PDF, checked by qpdf and of PAGES pages, is kept as NAME.pdf and
# left in $pdf.
generate_pdf() {
  local name=$1 pages=$2 status=0 outputs
  press key:ctrl+g
  wait "$host" || status=$?
  exec 3>&-
  [ "$status" -eq 0 ] || fail "the host exited with $status"
  outputs=("$work"/out/*.pdf)
  [ -f "${outputs[0]}" ] && [ "${#outputs[@]}" -eq 1 ] || fail "expected one saved PDF, found ${outputs[*]}"
  pdf=${outputs[0]}
  cp "$pdf" "$artifacts/$name.pdf"
  qpdf --check "$pdf" > /dev/null || fail "qpdf --check failed"
  [ "$(qpdf --show-npages "$pdf")" -eq "$pages" ] || fail "page count $(qpdf --show-npages "$pdf")"
}

# The numbers of the "Page N of M" lines on page 1 of $pdf, from left to right.
first_page_order() {
  pdftotext -f 1 -l 1 -bbox "$pdf" - |
    awk -F'[">]' '/<word/ { x = $2; w = $(NF - 1); sub(/<.*/, "", w);
                            if (prev == "Page") print x, w; prev = w }' |
    sort -n | awk '{printf "%s%s", sep, $2; sep = " "}'
}
