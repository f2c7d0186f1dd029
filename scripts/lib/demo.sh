# Shared by scripts/run, scripts/screenshots and scripts/smoke: the demo
# application folder and the demo quote service. Source it; it defines
# functions only.

# demo_folder DIR: on first use, a few demo stocks with armed alarms and the
# default alarm sound. Leaves an existing Stocks folder alone.
demo_folder() {
  local dir=$1 root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  mkdir -p "$dir"
  [ -f "$dir/phone.wav" ] || cp "$root/resources/phone.wav" "$dir/phone.wav"
  [ -d "$dir/Stocks" ] && return 0
  mkdir -p "$dir/Stocks"
  #           name             symbol paid   $dec on $inc on %dec on %inc on note
  _demo_stock "$dir" "Acme Corp"      ACME 40.00  0    0  5    1  4    1  0    0  "Demo: sell above 45, trailing stop 4 %"
  _demo_stock "$dir" "Blue Fin Foods" BLUF 19.00  1.50 1  0    0  0    0  10   0  "Demo: stop loss at 17.50"
  _demo_stock "$dir" "Coronix"        CRNX 110.00 0    0  0    0  6    1  15   1  "Demo: take the gain at 15 %"
  _demo_stock "$dir" "Dynamo Motors"  DYNO 9.00   1.50 1  0    0  0    0  0    0  "Demo: already below its stop loss"
  _demo_stock "$dir" "Elm Quarry"     ELMQ 60.00  0    0  8    0  5    1  0    0  "Demo: trailing stop 5 %"
}

# One stock file: 5 banner lines, then the 13 fields (HIGH "0"), CR LF
# between lines and none after the note.
_demo_stock() {
  local dir=$1
  shift
  printf '%s\r\n' " This is Valquor file" \
    "Modifying, deleting or removing this file will start program malfunctions" \
    "For more information about this program" \
    "Connect to internet site: www.valquor.com" "" \
    "$1" "$2" "$3" "$4" "$5" "$6" "$7" "$8" "$9" "${10}" "${11}" "0" >"$dir/Stocks/$1"
  printf '%s' "${12}" >>"$dir/Stocks/$1"
}

# demo_service_start QUOTED LOGFILE [switches...]: starts valquor-quoted
# --demo on a free port of 127.0.0.1 serving the tree's www folder. Sets
# DEMO_PID and DEMO_PORT; returns 1 when it did not come up.
demo_service_start() {
  local quoted=$1 log=$2 root
  shift 2
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  DEMO_PORT=""
  "$quoted" --demo --port 0 --www "$root/www" "$@" >"$log" 2>&1 &
  DEMO_PID=$!
  for _ in $(seq 100); do
    DEMO_PORT=$(sed -n 's/^PORT \([0-9]*\)$/\1/p' "$log" | head -n 1)
    [ -n "$DEMO_PORT" ] && return 0
    kill -0 "$DEMO_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "the demo quote service did not start:" >&2
  cat "$log" >&2
  demo_service_stop
  return 1
}

# demo_service_stop: stops the service started above, by its PID.
demo_service_stop() {
  if [ -n "${DEMO_PID:-}" ]; then
    kill "$DEMO_PID" 2>/dev/null || true
    wait "$DEMO_PID" 2>/dev/null || true
    DEMO_PID=""
  fi
}

DEMO_MARK="; Written by scripts/run for the demo quote service. Set QuoteHost and WebHost to real hosts to leave the demo."

# demo_services_inf DIR PORT: points services.inf of DIR at the demo service.
# Only [hosts] is the demo's: every other section (the quote source chosen
# in the Quote Source window, with its key) stays as it was. The file is
# replaced in one step and stays owner-only, as the key needs.
demo_services_inf() {
  local f=$1/services.inf tmp
  tmp=$(umask 077 && mktemp "$1/.services.inf.XXXXXX")
  {
    [ -f "$f" ] && cat "$f"
    true
  } | awk -v mark="$DEMO_MARK" -v host="127.0.0.1:$2" '
    function hosts() {
      if (!done) printf "[hosts]\r\nQuoteHost=%s\r\nWebHost=%s\r\n", host, host
      done = 1
    }
    BEGIN { printf "%s\r\n", mark }
    { sub(/\r$/, "") }
    NR == 1 && $0 == mark { next }
    /^[ \t]*\[.*\][ \t]*$/ {
      name = $0
      gsub(/^[ \t]*\[[ \t]*|[ \t]*\][ \t]*$/, "", name)
      skip = tolower(name) == "hosts"
      if (skip) next
      hosts()
    }
    skip { next }
    { printf "%s\r\n", $0 }
    END { hosts() }' >"$tmp" || { rm -f "$tmp"; return 1; }
  chmod 600 "$tmp"
  mv -f "$tmp" "$f"
}

# demo_owns_services DIR: true when services.inf is missing or is the demo's
# own (its mark on the first line and QuoteHost still on 127.0.0.1).
demo_owns_services() {
  local f=$1/services.inf
  [ -f "$f" ] || return 0
  head -n 1 "$f" | tr -d '\r' | grep -qxF "$DEMO_MARK" || return 1
  grep -qi '^[[:space:]]*QuoteHost[[:space:]]*=[[:space:]]*127\.0\.0\.1:' "$f" \
    || ! grep -qi '^[[:space:]]*QuoteHost[[:space:]]*=' "$f"
}
