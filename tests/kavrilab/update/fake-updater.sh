#!/bin/sh
# The stand-in for the external updater program that the updater front's tests run: it logs each
# run's arguments to $FAKE_UPDATER_LOG and prints what the variable of its option holds.
line=""
for argument in "$@"; do line="$line$argument|"; done
echo "$line" >> "$FAKE_UPDATER_LOG"
case "$1" in
    -check) printf "%b" "$FAKE_UPDATER_CHECK" ;;
    -get-list) printf "%b" "$FAKE_UPDATER_LIST" ;;
    -download) printf "%b" "$FAKE_UPDATER_DOWNLOAD" ;;
esac
if [ "$1" = "$FAKE_UPDATER_FAIL" ]; then exit 3; fi
exit 0
