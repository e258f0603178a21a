#!/bin/sh
# exported_symbols.sh LIBRARY NAME...
# Fails unless the library's dynamic symbol table defines exactly the names given.
set -eu
library=$1
shift
expected=$(printf '%s\n' "$@" | sort)
actual=$(nm -D --defined-only "$library" | awk '{ print $NF }' | sort)
if [ "$actual" != "$expected" ]; then
  echo "defined dynamic symbols of $library:"
  echo "$actual"
  exit 1
fi
