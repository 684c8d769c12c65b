#!/usr/bin/env bash
# Runs a command with the user's directories (XDG_STATE_HOME,
# XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME) in a fresh temporary
# directory, removed afterwards: the program it starts neither reads nor
# writes the user's saved state, nor another test's.
#
#   private_xdg.sh COMMAND [ARGUMENT...]
set -uo pipefail
home=$(mktemp -d "${TMPDIR:-/tmp}/velkor-test-xdg-XXXXXX") || exit 1
trap 'rm -rf "$home"' EXIT
export XDG_STATE_HOME=$home/xdg_state_home XDG_CONFIG_HOME=$home/xdg_config_home \
       XDG_DATA_HOME=$home/xdg_data_home XDG_CACHE_HOME=$home/xdg_cache_home
"$@"
