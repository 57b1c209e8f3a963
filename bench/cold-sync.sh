#!/usr/bin/env bash
# Cold sync against curl, like for like: publishes the sample and a 50-rink description, serves
# each with nginx on 127.0.0.1 (a normal listen backlog, keep-alive), and times whole processes:
# the cold-sync program writing and syncing the application-support folder against
# `curl --parallel` fetching the same URLs into files and `sync -f` on their folder, runs
# interleaved, medians and their ratio. Then a warm refresh of the unchanged server with every store
# asked to refresh now (requests and bytes), and the decoders against a plain copy of the same
# bytes for a real weekly file and a real main file, and the handing out of a decoded week.
# Usage: bench/cold-sync.sh [BUILD_FOLDER [RUNS]]   (defaults: build, 7)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-7}
cmake --build "$build" --target glissara-publish cold-sync bench_DecoderBench > /dev/null

work=$(mktemp -d)
nginx_pid=""
cleanup() {
  if [ -n "$nginx_pid" ]; then kill "$nginx_pid" 2> /dev/null || true; wait "$nginx_pid" 2> /dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
base="http://127.0.0.1:$port/glissara"

# Fifty rinks made of the sample's, each with its own ID and folders.
python3 - tools/sample/sample.json "$work/fifty.json" << 'PY'
import copy, json, sys
sample = json.load(open(sys.argv[1]))
rinks = []
for i in range(50):
    rink = copy.deepcopy(sample["rinks"][i % len(sample["rinks"])])
    rid = 1000 + i
    rink.update(rinkID=rid, name=f'{rink["name"]} {i}', dataPath=f"rinks/{rid}",
                photosFolder=f"photos/{rid}", documentsFolder=f"documents/{rid}")
    rinks.append(rink)
sample["rinks"] = rinks
json.dump(sample, open(sys.argv[2], "w"))
PY

publish() { # DESCRIPTION NAME
  "$build/tools/glissara-publish" "$1" "$work/$2" --server-url "$base" > /dev/null 2> "$work/publish.err" ||
    { cat "$work/publish.err" >&2; exit 1; }
  chmod -R a+rX "$work/$2"
}
publish tools/sample/sample.json sample
publish "$work/fifty.json" fifty

start_nginx() { # SITE
  mkdir -p "$work/nginx"
  cat > "$work/nginx/nginx.conf" << CONF
$([ "$(id -u)" -eq 0 ] && echo "user root;")
worker_processes 2;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
daemon off;
events { worker_connections 1024; }
http {
  log_format bench '\$connection \$status \$body_bytes_sent \$request_uri';
  access_log $work/nginx/access.log bench;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  default_type application/octet-stream;
  sendfile on;
  keepalive_timeout 65;
  keepalive_requests 10000;
  server {
    listen 127.0.0.1:$port backlog=511;
    root $work/$1;
  }
}
CONF
  nginx -e "$work/nginx/error.log" -p "$work/nginx" -c "$work/nginx/nginx.conf" &
  nginx_pid=$!
  for _ in $(seq 1 100); do
    curl -s -o /dev/null "$base/root.b1" && return
    sleep 0.1
  done
  echo "nginx did not start" >&2
  exit 1
}
stop_nginx() {
  kill "$nginx_pid"
  wait "$nginx_pid" 2> /dev/null || true
  nginx_pid=""
}

now_ns() { date +%s%N; }
# The median of the first (or the given) column.
median() { python3 -c 'import statistics, sys; c = int(sys.argv[1]) if len(sys.argv) > 1 else 0; print(f"{statistics.median(float(l.split()[c]) for l in sys.stdin):.1f}")' "$@"; }
connections() { cut -d' ' -f1 "$work/nginx/access.log" | sort -u | wc -l; }

# One whole cold-sync process into a fresh folder; prints its wall time in ms.
run_sync() {
  rm -rf "$work/support" && mkdir "$work/support"
  : > "$work/nginx/access.log"
  local start
  start=$(now_ns)
  "$build/bench/cold-sync" "$base" "$work/support" > "$work/sync.log" 2> "$work/sync.err" ||
    { cat "$work/sync.err" >&2; echo "the cold sync failed" >&2; exit 1; }
  echo $((($(now_ns) - start) / 1000)) | awk '{ printf "%.1f\n", $1 / 1000 }'
}
# curl fetching the same URLs into files, then syncing them; prints its wall time in ms and,
# beside it, the time before the sync (sync -f syncs the whole file system, which others share).
run_curl() {
  rm -rf "$work/curl-out" && mkdir "$work/curl-out"
  local start fetched
  start=$(now_ns)
  curl --parallel --parallel-max 16 --no-progress-meter --fail --create-dirs --config "$work/curl.config"
  fetched=$(now_ns)
  sync -f "$work/curl-out"
  echo "$(($(now_ns) - start)) $((fetched - start))" | awk '{ printf "%.1f %.1f\n", $1 / 1e6, $2 / 1e6 }'
}

compare() { # SITE LABEL
  start_nginx "$1"
  run_sync > /dev/null
  sed -n 's/^Requesting file from server: //p' "$work/sync.log" > "$work/urls"
  local count bytes threads sync_connections
  count=$(wc -l < "$work/urls")
  bytes=$(du -sb "$work/support" | cut -f1)
  threads=$(sed -n 's/^threads: \([0-9]*\).*/\1/p' "$work/sync.log")
  sync_connections=$(connections)
  while read -r url; do
    printf 'url = "%s"\noutput = "%s"\n' "$url" "$work/curl-out/${url#"$base"/}"
  done < "$work/urls" > "$work/curl.config"
  : > "$work/sync.times"
  : > "$work/curl.times"
  for run in $(seq 1 "$runs"); do
    if [ $((run % 2)) -eq 1 ]; then
      run_sync >> "$work/sync.times"
      run_curl >> "$work/curl.times"
    else
      run_curl >> "$work/curl.times"
      run_sync >> "$work/sync.times"
    fi
  done
  : > "$work/nginx/access.log"
  run_curl > /dev/null
  local curl_connections sync_median curl_median fetch_median
  curl_connections=$(connections)
  sync_median=$(median < "$work/sync.times")
  curl_median=$(median < "$work/curl.times")
  fetch_median=$(median 1 < "$work/curl.times")
  echo "$2: $count files, $bytes bytes in the application-support folder"
  echo "  cold sync (whole process, writes and syncs): median $sync_median ms over $runs runs;" \
    "at most $threads threads; $sync_connections connections"
  echo "  curl --parallel, then sync -f:               median $curl_median ms over $runs runs;" \
    "$curl_connections connections; $fetch_median ms before sync -f"
  echo "  ratio: $(python3 -c "print(f'{$sync_median / $curl_median:.2f}')")x curl's time"

  # A warm refresh of the unchanged server.
  rm -rf "$work/support" && mkdir "$work/support"
  : > "$work/nginx/access.log"
  "$build/bench/cold-sync" "$base" "$work/support" --warm > "$work/warm.log" 2> "$work/sync.err" ||
    { cat "$work/sync.err" >&2; echo "the warm refresh failed" >&2; exit 1; }
  local stores warm_requests warm_bytes
  stores=$(find "$work/support" -maxdepth 1 -name "rink-*" | wc -l)
  warm_requests=$(sed -n '/^----- warm refresh/,$p' "$work/warm.log" | grep -c '^Requesting file from server: ' || true)
  warm_bytes=$(tail -n "$warm_requests" "$work/nginx/access.log" | awk '{ s += $3 } END { print s + 0 }')
  echo "  warm refresh: $warm_requests requests, $warm_bytes bytes for $stores rink stores" \
    "($(sed -n '/^----- warm refresh/,$p' "$work/warm.log" | sed -n 's/^Requesting file from server: .*\/glissara\///p' |
      sed 's/.*\///' | sort | uniq -c | awk '{ printf "%s%s x%s", (NR > 1 ? ", " : ""), $2, $1 }'));" \
    "$(sed -n 's/^warm refresh: //p' "$work/warm.log")"
  stop_nginx
}

compare sample "sample"
compare fifty "50 rinks"

weekly=$(find "$work/sample/glissara" -name 'venue-*_week-*.b1' -printf '%s %p\n' | sort -n | tail -1 | cut -d' ' -f2)
main=$(find "$work/sample/glissara" -name main.b1 -printf '%s %p\n' | sort -n | tail -1 | cut -d' ' -f2)
echo "decoders ($(stat -c %s "$weekly")-byte weekly file, $(stat -c %s "$main")-byte main file):"
GLISSARA_WEEKLY_FILE=$weekly GLISSARA_MAIN_FILE=$main "$build/bench/bench_DecoderBench" \
  --benchmark_format=json --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  2> /dev/null > "$work/decoder.json"
python3 - "$work/decoder.json" << 'PY'
import json, sys
runs = {b["run_name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"] if b["aggregate_name"] == "median"}
def speed(name): return runs[name]["bytes_per_second"]
for decoder, copy in [("decodeMixedStream", "copyMixedStream"), ("decodeWeeklyFile", "copyFile/weekly"),
                      ("decodeMainFile", "copyFile/main")]:
    print(f"  {decoder}: {speed(decoder) / 1e6:.0f} MB/s, {runs[decoder]['real_time']:.0f} {runs[decoder]['time_unit']};"
          f" {copy}: {speed(copy) / 1e6:.0f} MB/s; {100 * speed(decoder) / speed(copy):.1f}% of the copy's speed")
handles = runs["handOutWeeklySessions"]
print(f"  handOutWeeklySessions (a view asking the decoded week for its sessions): {handles['real_time']:.0f}"
      f" {handles['time_unit']}")
PY
