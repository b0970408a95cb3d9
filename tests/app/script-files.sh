#!/bin/sh
# Script files that are no script, or nothing but comments: each ends at
# once with its exit status, headless and with no --until to stop it.
#   script-files.sh PIZZA WORKDIR
set -u
pizza=$1 work=$2
rm -rf "$work" && mkdir -p "$work/dir.txt"
: >"$work/empty.txt"
printf '# only a note\n\n   # and another\n' >"$work/comments.txt"
printf '# only a note\r\r' >"$work/comments-cr.txt"
printf 'wait 1\npress ' >"$work/ats.txt"
i=0
while [ $i -lt 2000 ]; do printf 'A@A@A@A@A@A@A@A@A@A@A@A@A@A@A@A@A@A@A@A@' >>"$work/ats.txt"; i=$((i + 1)); done
printf '1,2\n' >>"$work/ats.txt"
status=0
# FILE EXIT-STATUS TEXT-ON-STDERR
while read -r file want text; do
  timeout 60 "$pizza" --headless --seed 1 --data-dir "$work/data" --script "$work/$file" 2>"$work/$file.err"
  rc=$?
  if [ "$rc" != "$want" ]; then echo "$file: exit status $rc, not $want"; status=1; fi
  if [ -n "$text" ] && ! grep -q -- "$text" "$work/$file.err"; then echo "$file: no \"$text\" in:"; cat "$work/$file.err"; status=1; fi
done <<CASES
empty.txt 0
comments.txt 0
comments-cr.txt 0
dir.txt 2 cannot read script
ats.txt 2 ats.txt:2: "A@A@A@
CASES
exit $status
