#!/usr/bin/python3
# A minimal assistive-technology client on the accessibility bus: registers for the events a
# screen reader listens to and receives them, so that an application's accessibility bridge
# sends them.
import signal
import sys
import dbus
import dbus.mainloop.glib
from gi.repository import GLib

dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
session = dbus.SessionBus()
address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(
    dbus_interface="org.a11y.Bus")
bus = dbus.bus.BusConnection(address)
registry = bus.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/registry")
events = ["object:", "window:", "focus:", "document:"]
for event in events:
    registry.RegisterEvent(event, dbus.Array([], signature="s"), "",
                           dbus_interface="org.a11y.atspi.Registry")
received = {}
def on_signal(*args, **kwargs):
    name = "%s.%s:%s" % (kwargs.get("interface", "").split(".")[-1], kwargs.get("member"),
                         args[0] if args else "")
    received[name] = received.get(name, 0) + 1
bus.add_signal_receiver(on_signal, interface_keyword="interface", member_keyword="member",
                        path_keyword="path")
for kind in ["Object", "Window", "Focus", "Document"]:
    bus.add_match_string("type='signal',interface='org.a11y.atspi.Event.%s'" % kind)
def report():
    sys.stderr.write("at-listener: %d events %s\n" % (sum(received.values()),
                                                      sorted(received.items())))
    return True
# With "walk" as argument, it also reads the whole tree of every application every 15 s, as a
# screen reader's review of the screen does, which makes the application create an object for
# every row and cell it shows.
walked = [0]
def walk_all():
    desktop = bus.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
    apps = desktop.GetChildren(dbus_interface="org.a11y.atspi.Accessible")
    count = 0
    stack = [(str(name), str(path)) for name, path in apps]
    while stack and count < 20000:
        name, path = stack.pop()
        try:
            children = bus.get_object(name, path, introspect=False).GetChildren(
                dbus_interface="org.a11y.atspi.Accessible", timeout=10)
        except dbus.DBusException:
            continue
        count += 1
        stack.extend((str(n), str(p)) for n, p in children if str(p) != path)
    walked[0] = count
    sys.stderr.write("at-listener: walked %d objects\n" % count)
    return True
if "walk" in sys.argv[1:]:
    GLib.timeout_add_seconds(15, walk_all)

def stop():
    report()
    loop.quit()
    return False
loop = GLib.MainLoop()
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, stop)
loop.run()
