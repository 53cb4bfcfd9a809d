# Answers knobwork's window as a user does, with real pointer clicks and
# typed keys through xdotool, for the tests of the documents. Sourced.
#
#   wait_for SECONDS COMMAND...      polls COMMAND until it succeeds
#   find_window TITLE SECONDS [PID]  sets wid to the viewable window so titled
#                                    (no longer than process PID runs)
#   wait_until_drawn [MIN_X]         waits until wid's button row is drawn
#                                    past MIN_X
#   click X Y                        a click at X,Y inside wid
#   type_at X Y TEXT                 a click at X,Y, then TEXT typed
#   press_done / press_cancel        a click on the Done / Cancel button
#   pick_next X Y                    the menu at X,Y set to its next item

wait_for() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

wid=""
width=0
height=0

# Also stops the wait, with no window, once the process $2 (if given) ends.
_window_titled() {
  wid=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$wid" ] || { [ -n "${2:-}" ] && ! kill -0 "$2" 2>/dev/null; }
}

find_window() {
  wid=""
  wait_for "$2" _window_titled "$1" "${3:-}" && [ -n "$wid" ] || return 1
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$wid") || return 1
  width=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
  height=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
}

# The x of the rightmost pixel, in the middle row of the buttons (11 above
# the window's bottom edge), that is not the window's background as its
# bottom left corner shows it. The button row is the window's lowest row
# and Done its rightmost button, so this is Done's right edge; nothing but
# the window's background lies right of it.
_done_right_edge() {
  import -window "$wid" -crop "${width}x1+0+$((height - 11))" -depth 8 txt:- 2>/dev/null |
    awk 'NR > 1 {
           split($1, at, /[,:]/)
           if (at[1] == 0) background = $3
           else if ($3 != background) last = at[1]
         }
         END { print last + 0 }'
}

done_x=0
_buttons_drawn() {
  done_x=$(_done_right_edge)
  ((done_x > $1))
}

# The pixels count, not the map: the buttons are there once they are drawn.
# Cancel is at least 50 wide from the left margin and Done starts 22 right
# of it, so a right edge beyond 74 (the default MIN_X) is Done's.
wait_until_drawn() {
  wait_for 30 _buttons_drawn "${1:-74}"
}

click() {
  xdotool mousemove --sync --window "$wid" "$1" "$2" click 1
}

type_at() {
  click "$1" "$2"
  xdotool type --delay 20 "$3"
}

press_done() {
  click $((done_x - 6)) $((height - 11))
}

# Cancel starts at the left margin and is at least 50 wide.
press_cancel() {
  click 12 $((height - 11))
}

_viewable_windows_of() {
  xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l
}
_list_open() { (($(_viewable_windows_of "$1") > 1)); }
_list_closed() { (($(_viewable_windows_of "$1") == 1)); }

# Opens the menu whose bar is at X,Y with a click, moves to the item after
# the marked one with Down and picks it with Return. The keys wait for the
# list's window: sent before it, they would go to the panel.
pick_next() {
  local pid
  pid=$(xdotool getwindowpid "$wid")
  click "$1" "$2"
  wait_for 30 _list_open "$pid" || { echo "the menu's list did not open" >&2; return 1; }
  xdotool key Down Return
  wait_for 30 _list_closed "$pid"
}
