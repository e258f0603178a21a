#!/bin/sh
# Fails unless the library's dynamic symbol table defines exactly the five exports.
set -eu
expected="ZEL_GetInfo
ZEL_Import
ZEL_Init
ZEL_Probe
ZEL_Shutdown"
actual=$(nm -D --defined-only "$1" | awk '{ print $NF }' | sort)
if [ "$actual" != "$expected" ]; then
  echo "defined dynamic symbols of $1:"
  echo "$actual"
  exit 1
fi
