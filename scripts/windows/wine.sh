#!/bin/bash
# Runs a Windows program of the build under Wine: the build's own Wine prefix, no debug output,
# no offer to install Mono or Gecko. Wine does not hand QT_* variables to the program: give Qt's
# options (-platform offscreen) as arguments.
export WINEPREFIX=${ZORVEL_WINEPREFIX:-${ZORVEL_WINDOWS_CACHE:-/var/cache/zorvel-windows}/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec wine "$@"
