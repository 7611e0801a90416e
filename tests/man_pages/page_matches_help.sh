#!/usr/bin/env bash
# Fails when a program's --help and its manual page disagree: each option, switch, verb and
# script command that the help lists is a term the page describes (a .TP entry), and each term
# the page describes is in the help. Environment variables and files are the page's own.
# Usage: page_matches_help.sh KIND PROGRAM PAGE   (KIND: game, reg or skincheck: how its help is laid out)
set -euo pipefail
kind=$1 program=$2 page=$3

help=$("$program" --help)

# Options (--word) and the registry tool's switches (/v, /?) wherever the help names them.
help_options() {
  grep -oE -- '--[a-z][a-z-]*' <<<"$help" || true
  grep -oE '(^|[[ |])/[a-z?]+' <<<"$help" | sed 's/^[[ |]//' || true
}

help_terms() {
  help_options
  case $kind in
    game) # the script's commands, listed below --script, one a line
      sed -n '/^  --script FILE/,/^  --help/p' <<<"$help" | grep -E '^ {10,}[a-z]+' | awk '{print $1}' ;;
    reg) grep -oE '^REG \[--device DIR\] [A-Z]+' <<<"$help" | awk '{print $NF}' ;;
    skincheck) grep -E '^  [a-z]+ ' <<<"$help" | awk '{print $1}' ;;
    *) echo "unknown kind $kind" >&2; exit 2 ;;
  esac
}

# The first word of the line after each .TP, outside the sections of the environment, files and
# exit status, with roff's escapes and fonts taken away.
page_terms() {
  awk '/^\.SH/ { skip = ($0 ~ /ENVIRONMENT|FILES|EXIT STATUS/) } !skip && taken { print; taken = 0 } !skip && /^\.TP/ { taken = 1 }' "$page" |
    sed -E 's/^\.[A-Z]+ //; s/\\-/-/g; s/\\f[BIRP]//g; s/"//g' | awk '{print $1}'
}

only_in_help=$(comm -23 <(help_terms | sort -u) <(page_terms | sort -u))
only_in_page=$(comm -13 <(help_terms | sort -u) <(page_terms | sort -u))
[ -z "$only_in_help" ] || echo "$program --help lists what $page does not describe:" $only_in_help
[ -z "$only_in_page" ] || echo "$page describes what $program --help does not list:" $only_in_page
[ -z "$only_in_help$only_in_page" ]
