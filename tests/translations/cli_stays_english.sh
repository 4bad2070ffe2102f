#!/usr/bin/env bash
# cli_stays_english.sh PLENVAR_CLI CATALOGUE_DIR
# Runs plenvar-cli in a German environment, with the German catalogues built
# beside it, and checks that the core's texts it prints stay English: the
# default category, the HTML page's captions and values, an import error.
set -euo pipefail
cli=$1
catalogues=$2
[ -s "$catalogues/plenvar_core_de.qm" ] || { echo "FAIL: no German catalogue in $catalogues" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_DATA_HOME=$tmp/home/.local/share PLENVAR_NO_KEYRING=1
unset LC_ALL LC_MESSAGES
german() { env LANG=de_DE.UTF-8 LANGUAGE=de "$cli" "$@"; }
failures=0
expect_in() {  # expect_in TEXT NEEDLE WHAT
  case "$1" in *"$2"*) ;; *) echo "FAIL: $3: '$2' missing in: $1" >&2; failures=$((failures + 1)) ;; esac
}

german new "$tmp/todo.plnx" >/dev/null
expect_in "$(german dump "$tmp/todo.plnx")" '"My Tasks"' "dump"
printf 'id,name,priority,done\r\n,Buy milk,High,False\r\n' >"$tmp/tasks.csv"
german import-csv "$tmp/todo.plnx" "$tmp/tasks.csv" >/dev/null
page=$(german render-html "$tmp/todo.plnx")
for text in "<h3>Tasks Info</h3>" "<b>Done:</b>" "<b>Priority:</b>" "High" "No"; do
  expect_in "$page" "$text" "render-html"
done
printf 'foo,bar\r\n1,2\r\n' >"$tmp/bad.csv"
refused=$(german import-csv "$tmp/todo.plnx" "$tmp/bad.csv" 2>&1) && { echo "FAIL: a bad CSV file was imported" >&2; exit 1; }
expect_in "$refused" "The file does not begin with a header of column names" "import-csv"
[ "$failures" -eq 0 ]
