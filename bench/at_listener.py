#!/usr/bin/python3
# An assistive-technology client on the accessibility bus that behaves as a screen reader: it
# registers for the events a screen reader listens to and, for each event, asks the object the
# event comes from for what a screen reader speaks (name, role, states, its parent); for a new
# child it asks the child; for an object that gains the focus, and for a document that is
# shown or loaded, it reads the object's whole subtree, as a screen reader's browse mode reads
# a web page. With "listen" as argument it only receives the events, as before.
import signal
import sys
import dbus
import dbus.mainloop.glib
from gi.repository import GLib

ACCESSIBLE = "org.a11y.atspi.Accessible"
PROPERTIES = "org.freedesktop.DBus.Properties"
# Roles of a web document (AT-SPI: document frame, document web).
DOCUMENT_ROLES = {82, 95}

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
listen_only = "listen" in sys.argv[1:]
received = {}
asked = [0]
subtrees = [0]


def speak(name, path):
    """What a screen reader asks of an object it is told about; its role, or None when gone."""
    obj = bus.get_object(name, path, introspect=False)
    try:
        obj.Get(ACCESSIBLE, "Name", dbus_interface=PROPERTIES, timeout=10)
        obj.Get(ACCESSIBLE, "Parent", dbus_interface=PROPERTIES, timeout=10)
        role = obj.GetRole(dbus_interface=ACCESSIBLE, timeout=10)
        obj.GetState(dbus_interface=ACCESSIBLE, timeout=10)
    except dbus.DBusException:
        return None
    asked[0] += 1
    return int(role)


def read_subtree(name, path, limit=5000):
    """Every object below one, with what a screen reader speaks of each."""
    stack = [path]
    count = 0
    while stack and count < limit:
        current = stack.pop()
        if speak(name, current) is None:
            continue
        count += 1
        try:
            children = bus.get_object(name, current, introspect=False).GetChildren(
                dbus_interface=ACCESSIBLE, timeout=10)
        except dbus.DBusException:
            continue
        stack.extend(str(p) for n, p in children if str(p) != current)
    subtrees[0] += 1


def on_signal(*args, **kwargs):
    interface = kwargs.get("interface", "").split(".")[-1]
    member = kwargs.get("member")
    detail = str(args[0]) if args else ""
    key = "%s.%s:%s" % (interface, member, detail)
    received[key] = received.get(key, 0) + 1
    if listen_only:
        return
    sender, path = kwargs.get("sender"), kwargs.get("path")
    if not sender or not path:
        return
    role = speak(sender, path)
    if role is None:
        return
    gained = len(args) > 1 and int(args[1]) == 1
    if member == "ChildrenChanged" and detail.startswith("add") and len(args) > 3:
        child = args[3]
        if isinstance(child, dbus.Struct) and len(child) == 2:
            speak(str(child[0]), str(child[1]))
    elif (interface == "Focus" or (member == "StateChanged" and detail in ("focused", "showing")
                                   and gained and role in DOCUMENT_ROLES)
          or interface == "Document"):
        read_subtree(sender, path)


bus.add_signal_receiver(on_signal, interface_keyword="interface", member_keyword="member",
                        path_keyword="path", sender_keyword="sender")
for kind in ["Object", "Window", "Focus", "Document"]:
    bus.add_match_string("type='signal',interface='org.a11y.atspi.Event.%s'" % kind)


def report():
    sys.stderr.write("at-listener: %d events, %d objects asked, %d subtrees read %s\n" %
                     (sum(received.values()), asked[0], subtrees[0], sorted(received.items())))
    return True


# With "walk" as argument, it also reads the whole tree of every application every 15 s (or
# every "walk=SECONDS"), as a screen reader's review of the screen does, which makes the
# application create an object for every row and cell it shows.
walked = [0]


def walk_all():
    desktop = bus.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
    apps = desktop.GetChildren(dbus_interface=ACCESSIBLE)
    count = 0
    stack = [(str(name), str(path)) for name, path in apps]
    while stack and count < 20000:
        name, path = stack.pop()
        try:
            children = bus.get_object(name, path, introspect=False).GetChildren(
                dbus_interface=ACCESSIBLE, timeout=10)
        except dbus.DBusException:
            continue
        count += 1
        stack.extend((str(n), str(p)) for n, p in children if str(p) != path)
    walked[0] = count
    sys.stderr.write("at-listener: walked %d objects\n" % count)
    return True


for argument in sys.argv[1:]:
    if argument == "walk" or argument.startswith("walk="):
        GLib.timeout_add_seconds(int(argument.partition("=")[2] or 15), walk_all)


def stop():
    report()
    loop.quit()
    return False


loop = GLib.MainLoop()
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, stop)
loop.run()
