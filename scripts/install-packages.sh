#!/bin/sh
# Installs whichever of the Debian packages named on the command line are
# missing: with apt-get as root, through sudo otherwise. Where neither can be
# used, prints the command to run and fails.
set -eu

missing=""
for package in "$@"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = installed ] || missing="$missing $package"
done
[ -n "$missing" ] || exit 0

command="apt-get update && apt-get install -y$missing"
if [ "$(id -u)" -eq 0 ]; then
    run=""
elif command -v sudo >/dev/null 2>&1; then
    run="sudo"
else
    echo "Halvex needs Debian packages that are not installed. As root, run:" >&2
    echo "  $command" >&2
    exit 1
fi

echo "Installing Debian packages:$missing"
if ! { $run env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
       $run env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing; }; then
    echo "Installing the packages failed. As root, run:" >&2
    echo "  $command" >&2
    exit 1
fi
