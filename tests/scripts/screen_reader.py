#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window as a screen reader meets it, over the real accessibility bus.

  screen_reader.py BINARY      (run inside dbus-run-session; scripts/check-reader does)

Starts the window under Xvfb with a window manager, runs program 0 by the
keyboard alone (a=1, b=-2, c=-3, the standard scale, then a click with the
picture's cross-hair beside the vertex the trace keys find) and reads the question, the vertex line and the
clicked point from the AT-SPI tree in spoken form; it also listens, as a
screen reader does, to the announcements (text inserted beside the focus,
selected) and prints what they said. Exits 0 when everything was found, 1
otherwise.
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 20.0  # seconds to wait for each text


def start_display(env):
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1366x768x24",
                             "-nolisten", "tcp"], pass_fds=(write,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = os.read(read, 16).decode().strip()
    os.close(read)
    env["DISPLAY"] = ":" + number
    wm = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    return [xvfb, wm]


def main():
    binary = os.path.realpath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="tambrix-reader-")
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    env.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_CONFIG_HOME=os.path.join(work, "config"),
               LANG="de_DE.UTF-8")
    helpers = start_display(env)
    time.sleep(0.5)
    app = subprocess.Popen([binary], env=env, cwd=work, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    heard = []  # what the notifications said, in order
    problems = []

    def on_insert(event):
        # The announcer: a nameless text object beside the focus.
        try:
            if event.source.name == "" and event.source.getRole() == pyatspi.ROLE_TEXT:
                heard.append(event.any_data.strip())
        except Exception:  # the object may be gone already
            pass

    pyatspi.Registry.registerEventListener(on_insert, "object:text-changed:insert")

    def find_app():
        for a in pyatspi.Registry.getDesktop(0):
            if a is not None and a.name == "tambrix":
                return a
        return None

    def text_of(name):
        root = find_app()
        if root is None:
            return None
        found = pyatspi.findDescendant(root, lambda o: o is not None and o.name == name)
        if found is None:
            return None
        try:
            return found.queryText().getText(0, -1)
        except NotImplementedError:
            return None

    def xdo(*args):
        subprocess.run(["xdotool", *args], env=env, check=False)

    def activate():
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^TAMBRIX-M-3$"],
                             env=env, capture_output=True, text=True).stdout.split()
        if not out:
            return False
        xdo("windowactivate", "--sync", out[0])
        return True

    def keys(*names):
        return lambda: [xdo("key", "--delay", "30", name) for name in names]

    def typed(text):
        return lambda: (xdo("type", "--delay", "30", "--", text), xdo("key", "Return"))

    # Each step: an action, then the text that must appear in a terminal
    # (its accessible name), or be announced (None), before the next step.
    steps = [
        (activate, "Programmnummer", "0"),
        (keys("Return"), "Dialog", "Eingabe von"),  # START from the selector
        (typed("1"), None, "b eingeben"),
        (typed("-2"), None, "c eingeben"),
        (typed("-3"), "Ergebnisse", "S, x 1, y minus 4"),
        (typed("1"), "Bericht", "Integralwert 2160,05"),
        # To the picture (Shift+Tab from the console); Enter ends program
        # 0's last wait; the cross-hair traces the parabola to its vertex,
        # is freed there, moves 20 pixels right and clicks.
        (keys("shift+Tab", "Return"), None, None),
        (keys("Page_Down", "Escape", "shift+Right", "shift+Right", "Return"), "Mauskoordinaten",
         "P, x 2, y minus 4"),
    ]
    state = {"step": -1, "since": 0.0}

    def tick():
        if state["step"] >= 0:
            _, name, wanted = steps[state["step"]]
            if name is None and wanted is not None:
                text = "\n".join(heard)
            elif name is not None:
                text = text_of(name)
            if wanted is not None:
                if text is None or wanted not in text:
                    if time.monotonic() - state["since"] > TIMEOUT:
                        problems.append("%s never showed %r (it holds %r)" % (name, wanted, text))
                        pyatspi.Registry.stop()
                        return False
                    return True
        state["step"] += 1
        if state["step"] >= len(steps):
            pyatspi.Registry.stop()
            return False
        action = steps[state["step"]][0]
        if action() is False:
            state["step"] -= 1  # the window is not there yet
        state["since"] = time.monotonic()
        return True

    GLib.timeout_add(200, tick)
    GLib.timeout_add(int(TIMEOUT * len(steps) * 1000), lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()
    time.sleep(0.5)  # the last notification's event

    # What the tree holds at the end.
    checks = [
        ("Dialog", "Eingabe von\na b c"),
        ("Dialog", "Massstab?"),
        ("Eingabe", "keine Frage offen"),
        ("Ergebnisse", "S, x 1, y minus 4. N, x 3, y 0"),
        ("Bericht", "x gleich 14,7, y gleich 183,69"),
        ("Mauskoordinaten", "P, x 2, y minus 4"),
    ]
    if not problems:
        for name, wanted in checks:
            text = text_of(name)
            if text is None or wanted not in text:
                problems.append("%s lacks %r (it holds %r)" % (name, wanted, text))
    # What a screen reader announced, in order: the question, each answer
    # echoed, the vertex line, the clicked point.
    said = "\n".join(heard)
    order = ["Eingabe von", "a eingeben", "b eingeben", "c eingeben", "Massstab?",
             "S, x 1, y minus 4", "Integralwert 2160,05", "P, x 2, y minus 4"]
    at = 0
    for part in order:
        found = said.find(part, at)
        if found < 0:
            problems.append("not announced in order: %r" % part)
        else:
            at = found + len(part)

    app.terminate()
    try:
        app.wait(5)
    except subprocess.TimeoutExpired:
        app.kill()
    for p in reversed(helpers):
        p.kill()
        p.wait()
    print("screen reader heard, announcement by announcement:")
    for text in heard:
        print("  | " + text.replace("\n", "\n  | "))
        print("  --")
    for p in problems:
        print("FAIL " + p)
    if not problems:
        print("ok   question, answers, vertex line and clicked point read over AT-SPI")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
