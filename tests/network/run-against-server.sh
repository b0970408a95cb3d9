#!/bin/sh
# Plays the game headless against a local configuration server that
# misbehaves, then checks its trace.
#   run-against-server.sh PIZZA SERVER DOCUMENT FAULT WORKDIR CHECK...
# Each CHECK is a regular expression (grep -E) some trace line must match;
# one starting with "!" must match none.
set -u
pizza=$1 server=$2 document=$3 fault=$4 work=$5
shift 5
rm -rf "$work" && mkdir -p "$work"
"$server" --document "$document" --port 0 --fault "$fault" >"$work/server.out" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null' EXIT
url=
for _ in $(seq 100); do
  url=$(sed -n 's/.* at \(http:[^ ]*\) .*/\1/p' "$work/server.out")
  [ -n "$url" ] && break
  sleep 0.05
done
[ -n "$url" ] || { echo "the server did not start"; cat "$work/server.out"; exit 1; }
printf '{"adConfigServer": "%s"}\n' "$url" >"$work/settings.json"
"$pizza" --headless --seed 1 --until 6 --settings "$work/settings.json" --data-dir "$work/data" --trace "$work/trace.txt" || exit 1
status=0
for check in "$@"; do
  case $check in
    !*) if grep -Eq -- "${check#!}" "$work/trace.txt"; then echo "unexpected: ${check#!}"; status=1; fi ;;
    *) if ! grep -Eq -- "$check" "$work/trace.txt"; then echo "missing: $check"; status=1; fi ;;
  esac
done
[ $status -eq 0 ] || grep -v '#play' "$work/trace.txt" | head -40
exit $status
