# Reads the trace of a random run (the random player writes "#pointer down"
# and "#pointer up") and fails when the hint hand showed while a finger was
# down, outlived a press or its step by more than the frame it acts in, or
# showed between a step's confetti and the next panel's opening.
#   awk -f hints_follow_the_finger.awk TRACE
BEGIN { slack = 2 / 60 + 0.000001; shown = 0; down = 0; between = 0; due = -1; shows = 0; faults = 0 }
function fault(text) { faults++; if (faults <= 20) print text }
{
    if (!match($0, /^\[[0-9.]+\] /)) next
    t = substr($0, 2, RLENGTH - 3) + 0
    text = substr($0, RLENGTH + 1)
    if (due >= 0 && shown && t > due) { fault(sprintf("%.3f: the hint is still shown after %s", t, why)); due = -1 }
    if (text == "#pointer down") {
        down = 1
        if (shown) { due = t + slack; why = sprintf("the finger went down at %.3f", t) }
    } else if (text == "#pointer up") {
        down = 0
    } else if (text ~ /^#hint off/) {
        shown = 0; due = -1
    } else if (text ~ /^#hint /) {
        shows++
        if (down) fault(sprintf("%.3f: %s while the finger is down", t, text))
        if (between) fault(sprintf("%.3f: %s after its step ended", t, text))
        shown = 1
    } else if (text == "#play gameplayS2 confetti") {
        between = 1
        if (shown) { due = t + slack; why = sprintf("the step ended at %.3f", t) }
    } else if (text == "#play gameplayS2 screenOpen" || text ~ /^#scene /) {
        between = 0
    }
}
END {
    printf "%d hints shown, %d faults\n", shows, faults
    if (shows == 0) { print "no hint was shown at all"; exit 1 }
    exit faults > 0
}
