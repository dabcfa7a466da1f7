#!/usr/bin/env bash
# scripts/deps.sh on machines it cannot install on says why and stops; where it can, it installs
# only what is missing, through sudo when not root. The system's tools are stood in for.
set -uo pipefail
deps=$(cd "$(dirname "$0")/../.." && pwd)/scripts/deps.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A bin folder with only what the case gives: dpkg-query says every package is missing except
# cmake; `id -u` says $uid; apt-get and sudo, when given, log how they were called.
machine() {  # uid, then any of: apt-get sudo
  local bin=$work/bin-$RANDOM
  mkdir -p "$bin"
  ln -s "$(command -v grep)" "$bin/grep"
  ln -s "$(command -v env)" "$bin/env"
  printf '#!%s\n[ "$3" = cmake ] && printf "install ok installed"; exit 0\n' "$BASH" >"$bin/dpkg-query"
  printf '#!%s\necho %s\n' "$BASH" "$1" >"$bin/id"
  shift
  for tool in "$@"; do
    printf '#!%s\necho "%s $*" >>%s/log\n[ "$1" = env ] && shift && "$@"; exit 0\n' "$BASH" "$tool" "$work" >"$bin/$tool"
  done
  chmod +x "$bin"/*
  echo "$bin"
}

check() {  # name, expected exit code, text expected in the output, bin folder
  rm -f "$work/log"
  local out rc
  out=$(PATH=$4 "$BASH" "$deps" 2>&1)
  rc=$?
  if [ "$rc" -ne "$2" ] || [[ $out != *"$3"* ]]; then
    echo "FAILED $1: exit $rc, output: $out"
    failures=$((failures + 1))
  fi
}

check "no apt-get" 1 "apt-get is not available" "$(machine 0)"
check "not root, no sudo" 1 "needs root: run this as root, or install sudo" "$(machine 1000 apt-get)"

check "not root, sudo" 0 "" "$(machine 1000 apt-get sudo)"
log=$(cat "$work/log" 2>/dev/null)
if [[ $log != *"sudo apt-get update"* || $log != *"sudo env DEBIAN_FRONTEND=noninteractive apt-get install"*"qt6-base-dev"* ||
      $log == *" cmake "* ]]; then
  echo "FAILED not root, sudo: the calls were: $log"
  failures=$((failures + 1))
fi

check "root" 0 "" "$(machine 0 apt-get)"
if [[ $(cat "$work/log" 2>/dev/null) != "apt-get update -qq"*"apt-get install"* ]]; then
  echo "FAILED root: the calls were: $(cat "$work/log" 2>/dev/null)"
  failures=$((failures + 1))
fi

echo "$((4 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
