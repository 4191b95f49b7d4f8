#!/bin/sh
# Runs a command on a virtual display with Qt's accessibility bridge on and a listening
# assistive-technology client, as on a desktop with a screen reader. Run inside a session bus:
#   dbus-run-session -- bench/accessibility-session.sh build/bench/bench_memory 450 5 window
# With TESSALY_AT_WALK=1 the client also reads the application's whole tree every 15 s.
# Needs at-spi2-core, xvfb, python3-dbus and python3-gi (Debian).
set -u
here=$(cd "$(dirname "$0")" && pwd)
# The accessibility bus runs before the program: the bridge turns on only when it finds it.
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
sleep 2
/usr/bin/python3 "$here/at_listener.py" ${TESSALY_AT_WALK:+walk} &
listener=$!
sleep 2
xvfb-run -a -s "-screen 0 1280x1024x24" \
    env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
status=$?
kill "$listener" "$launcher" 2>/dev/null
exit $status
