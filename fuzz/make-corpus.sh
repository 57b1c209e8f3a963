#!/usr/bin/env bash
# The seed corpus of the fuzz targets, from the sample as the project's publisher writes it:
#   make-corpus.sh PUBLISH_COMMAND SEED_STATE_COMMAND SAMPLE_JSON OUT
# OUT/<target>/ gets the published files that target reads.
set -euo pipefail
publish=$1 seedState=$2 sample=$3 out=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$publish" "$sample" "$work/server" --server-url http://127.0.0.1:8080/glissara --today 2024-03-06 > /dev/null
base="$work/server/glissara"

rm -rf "$out"
mkdir -p "$out"
put() { # target, files...
  local target=$1; shift
  mkdir -p "$out/$target"
  local f
  for f in "$@"; do cp "$f" "$out/$target/$(echo "${f#"$base"/}" | tr / _)"; done
}
put RootFile "$base/root.b1"
put DefsFile "$base/defs.b1"
put RinksFile "$base/rinks.b1"
mapfile -t masters < <(find "$base" -name master.b1)
put MasterFile "${masters[@]}"
mapfile -t mains < <(find "$base" -name main.b1)
put MainFile "${mains[@]}"
mapfile -t notices < <(find "$base" -name notices.b1)
put NoticesFile "${notices[@]}"
mapfile -t photos < <(find "$base" -name photoCollection.b1)
put PhotoCollection "${photos[@]}"
mapfile -t docs < <(find "$base" -name docCollection.b1)
put DocCollection "${docs[@]}"
mapfile -t schedules < <(find "$base" -name 'venue-*_schedules.b1')
put SchedulesFile "${schedules[@]}"
mapfile -t weeks < <(find "$base" -name 'venue-*_week-*.b1' | sort | head -n 40)
put WeeklyFile "${weeks[@]}"
mapfile -t all < <(find "$base" -name '*.b1' | sort | head -n 60)
put DataDecoder "${all[@]}"

"$seedState" "$work/application-state" --server-url http://127.0.0.1:8080/glissara --rink-id \
  "$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["rinks"][0]["rinkID"])' "$sample")" > /dev/null
put ApplicationState "$work/application-state"

# The older rink list, in the form the sample's rinks would have had in it.
mkdir -p "$out/RinksJson"
python3 - "$sample" "$out/RinksJson/rinks2.json" <<'PY'
import json, sys
sample = json.load(open(sys.argv[1]))
keys = ["name", "street", "city", "state", "zip", "phone", "timeZone", "websiteUrl", "serverUrl", "dataPath"]
rinks = [dict({k: r.get(k, "") for k in keys}, rinkID=r["rinkID"], latitude=r.get("latitude", 0.0),
              longitude=r.get("longitude", 0.0), logoFileDate=731419200.5, logoFileSize=1024,
              darkLogoFileDate=0.0, darkLogoFileSize=0) for r in sample["rinks"]]
json.dump({"fileDate": 731419200.25, "rinks": rinks}, open(sys.argv[2], "w"))
PY
