#!/bin/sh
# The configuration server stops on SIGTERM in every fault mode, even with a
# request it never answers still open (--fault silent).
#   server-stops-on-term.sh SERVER DOCUMENT WORKDIR
set -u
server=$1 document=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
status=0
for fault in none silent slow drip; do
  "$server" --document "$document" --port 0 --fault "$fault" >"$work/$fault.out" 2>&1 &
  pid=$!
  url=
  for _ in $(seq 100); do
    url=$(sed -n 's/.* at \(http:[^ ]*\) .*/\1/p' "$work/$fault.out")
    [ -n "$url" ] && break
    sleep 0.05
  done
  [ -n "$url" ] || { echo "$fault: the server did not start"; kill -9 $pid; status=1; continue; }
  # A request in flight, left open.
  curl -s -m 30 "$url/api/fetch-app-data.php" >/dev/null 2>&1 &
  client=$!
  sleep 0.3
  kill -TERM $pid
  stopped=no
  for _ in $(seq 100); do
    if ! kill -0 $pid 2>/dev/null; then stopped=yes; break; fi
    sleep 0.1
  done
  if [ $stopped = no ]; then echo "$fault: still running 10 s after SIGTERM"; kill -9 $pid; status=1; fi
  wait $pid 2>/dev/null
  kill $client 2>/dev/null
done
exit $status
