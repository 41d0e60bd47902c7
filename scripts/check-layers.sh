#!/bin/sh
# Fails when a source folder includes a header of a folder on its own floor
# or above it. Floors, bottom-up: platform; model, plugin_api; plugins,
# translate; core; editor; paraminfo, cmdinfo; shell; tools.
cd "$(dirname "$0")/.." || exit 2
floor() {
  case $1 in
    platform) echo 0 ;; model | plugin_api) echo 1 ;; plugins | translate) echo 2 ;;
    core) echo 3 ;; editor) echo 4 ;; paraminfo | cmdinfo) echo 5 ;; shell) echo 6 ;; tools) echo 7 ;;
    *) echo 99 ;;
  esac
}
status=0
for dir in platform model plugin_api plugins translate core editor paraminfo cmdinfo shell tools; do
  for used in $(grep -rhoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][a-z_]+/' "$dir" \
                  | sed -E 's/.*["<]([a-z_]+)\/$/\1/' | sort -u); do
    [ "$used" = "$dir" ] && continue
    [ -d "$used" ] || continue
    if [ "$(floor "$used")" -ge "$(floor "$dir")" ]; then
      echo "$dir/ includes $used/:" >&2
      grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]$used/" "$dir" >&2
      status=1
    fi
  done
done
exit $status
