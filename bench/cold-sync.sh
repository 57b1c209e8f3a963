#!/usr/bin/env bash
# Publishes the sample, serves it with a static HTTP server on 127.0.0.1 and reports the wall
# time of a cold sync beside the time `curl --parallel` takes to fetch the same files from the
# same server, each as the minimum and the median of several runs. The module server listens with
# a backlog of 5 connections: a cold sync opens the connections of several sessions at once (the
# master data's and one per rink), and those beyond the backlog wait for the kernel's one-second
# retry, which shows in the median rather than the minimum.
# Usage: bench/cold-sync.sh [BUILD_FOLDER [RUNS]]   (defaults: build, 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
cmake --build "$build" --target glissara-publish cold-sync > /dev/null

work=$(mktemp -d)
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2> /dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
base="http://127.0.0.1:$port/glissara"
"$build/tools/glissara-publish" tools/sample/sample.json "$work/site" --server-url "$base" \
  > /dev/null 2> "$work/publish.err" || { cat "$work/publish.err" >&2; exit 1; }

python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/site" > "$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 1 100); do
  curl -s -o /dev/null "$base/root.b1" && break
  sleep 0.1
done

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# "min X ms, median Y ms" of the numbers on standard input.
summary() { sort -n | awk '{ v[NR] = $1 } END { printf "min %.1f ms, median %.1f ms", v[1], v[int((NR + 1) / 2)] }'; }

: > "$work/sync.times"
for run in $(seq 1 "$runs"); do
  rm -rf "$work/support" && mkdir "$work/support"
  "$build/bench/cold-sync" "$base" "$work/support" > "$work/sync.log" 2> "$work/sync.err" ||
    { cat "$work/sync.err" >&2; echo "the cold sync failed" >&2; exit 1; }
  sed -n 's/^cold sync: \([0-9.]*\) ms.*/\1/p' "$work/sync.log" >> "$work/sync.times"
done
sed -n 's/^Requesting file from server: //p' "$work/sync.log" > "$work/urls"
count=$(wc -l < "$work/urls")
bytes=$(du -sb "$work/support" | cut -f1)

while read -r url; do
  printf 'url = "%s"\noutput = "/dev/null"\n' "$url"
done < "$work/urls" > "$work/curl.config"
: > "$work/curl.times"
for run in $(seq 1 "$runs"); do
  start=$(now_ms)
  curl --parallel --parallel-max 16 --no-progress-meter --fail --config "$work/curl.config"
  echo $(($(now_ms) - start)) >> "$work/curl.times"
done

echo "files fetched:    $count ($bytes bytes in the application-support folder)"
echo "cold sync:        $(summary < "$work/sync.times") over $runs runs"
echo "curl --parallel:  $(summary < "$work/curl.times") over $runs runs"
