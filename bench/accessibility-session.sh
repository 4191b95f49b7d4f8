#!/bin/sh
# Runs a command on a virtual display with Qt's accessibility bridge on and an
# assistive-technology client that behaves as a screen reader (bench/at_listener.py), as on a
# desktop with one. Run inside a session bus:
#   dbus-run-session -- bench/accessibility-session.sh build/bench/bench_memory 450 5 window
# With TESSALY_AT_WALK=1 the client also reads the application's whole tree every 15 s (every
# TESSALY_AT_WALK_SECONDS when set); with
# TESSALY_AT_LISTEN_ONLY=1 it only receives the events and asks nothing.
# Needs at-spi2-core, xvfb, python3-dbus and python3-gi (Debian).
set -u
here=$(cd "$(dirname "$0")" && pwd)
# The accessibility bus runs before the program: the bridge turns on only when it finds it.
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
sleep 2
/usr/bin/python3 "$here/at_listener.py" ${TESSALY_AT_WALK:+walk=${TESSALY_AT_WALK_SECONDS:-15}} ${TESSALY_AT_LISTEN_ONLY:+listen} &
listener=$!
sleep 2
# QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY: on Linux Qt WebEngine offers the pages' content to
# assistive technology only with it, which a screen reader's user sets.
xvfb-run -a -s "-screen 0 1280x1024x24" \
    env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY=1 "$@"
status=$?
kill "$listener" "$launcher" 2>/dev/null
exit $status
