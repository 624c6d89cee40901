#!/usr/bin/env bash
# The rooms of src/ point one way: a file includes only headers of its own
# room or of rooms on a lower floor. Prints every include that runs up (or
# sideways into a room of the same floor) and fails if there is one.
#
# Floors, from the ground up (a room on floor N may include floors < N):
#   1 core   2 data   3 config ui   4 player   5 analytics   6 ads
#   7 slot cashout   8 rewards windows   9 app
# config and ui share floor 3 but ui may read config (texts, languages).
set -euo pipefail
cd "$(dirname "$0")/../src"

floor_of() {
  case "$1" in
    core) echo 1 ;; data) echo 2 ;; config) echo 3 ;; ui) echo 3.5 ;; player) echo 4 ;;
    analytics) echo 5 ;; ads) echo 6 ;; slot | cashout) echo 7 ;;
    rewards | windows) echo 8 ;; app) echo 9 ;; *) echo "" ;;
  esac
}

bad=0
while IFS= read -r line; do
  file=${line%%:*}
  rest=${line#*:}
  lineno=${rest%%:*}
  target=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$rest")
  room=${file%%/*}
  [ "$room" = "$target" ] && continue
  from=$(floor_of "$room")
  to=$(floor_of "$target")
  [ -z "$from" ] || [ -z "$to" ] && continue
  if awk -v a="$to" -v b="$from" 'BEGIN { exit !(a >= b) }'; then
    echo "src/$file:$lineno: room $room includes $target, which is not below it"
    bad=1
  fi
done < <(grep -rnE '^\s*#include "[a-z]+/' --include='*.h' --include='*.cpp' . | sed 's|^\./||')

if [ "$bad" = 0 ]; then echo "rooms: every include points down"; fi
exit "$bad"
