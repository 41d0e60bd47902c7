#!/bin/sh
# Compiler launcher: every compile goes through ccache except the making of
# a precompiled header. ccache has handed back a header precompiled from
# another checkout's sources (a header changed since), which then clashes
# with the sources it is used with; making one costs seconds, so it is
# always made afresh. A file that uses a precompiled header is cached only
# when ccache is told to allow it.
ccache=$1
shift
for arg in "$@"; do
  case $arg in
    *.gch | *.pch) exec "$@" ;;
  esac
done
CCACHE_SLOPPINESS=pch_defines,time_macros exec "$ccache" "$@"
