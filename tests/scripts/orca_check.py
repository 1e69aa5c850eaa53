#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window and the page as a blind pupil hears them: under the Orca
screen reader in German, by the keyboard alone.

  orca_check.py BINARY [WEBROOT]     (in dbus-run-session; scripts/check-orca does)

Runs Orca with Speech Dispatcher on a private X display; the only voice is
tests/scripts/speech-log, which writes down every utterance and "speaks" it
as fast a voice would. In the window programs 0, 4 and 7 run one after the
other, in the page (WEBROOT, in Chromium) program 0. The check asserts on
what was said: each question heard once, before what the answer brought;
every number heard is a number the terminals show; no punctuation named
and no role word before an announcement; the selector's value at each step;
each terminal's name when it takes the focus. It prints a condensed
transcript with the time from each Enter to the next speech. Exits 0 when
everything held, 1 otherwise.
"""
import decimal
import functools
import http.server
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
QUIET = 0.8      # seconds of silence after which the pupil acts again
START_WAIT = 3.0  # the longest a reaction may take to begin
FORBIDDEN = ["Benachrichtigung", "Runde Klammer", "Stern", "Schrägstrich"]
# Key echoes and Orca's own words, which are no answer of the program.
ECHO = re.compile(r"^(Enter|Tab|Leerzeichen|Umschalt links|Bindestrich|Minus|\d|Fokus-Modus)$")

problems = []


def fail(message):
    problems.append(message)
    print("FAIL " + message)


class Session:
    """A private X display, the accessibility bus, a window manager, Speech
    Dispatcher with the logging voice, and Orca."""

    def __init__(self, work):
        self.work = work
        self.log = os.path.join(work, "speech.log")
        open(self.log, "w").close()
        self.procs = []
        self.env = dict(os.environ)
        for name in ("QT_QPA_PLATFORM", "QT_ACCESSIBILITY"):
            self.env.pop(name, None)
        home = os.path.join(work, "home")
        os.makedirs(os.path.join(home, ".config"), exist_ok=True)
        runtime = os.path.join(work, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        self.env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                        XDG_RUNTIME_DIR=runtime, LANG="de_DE.UTF-8", LANGUAGE="de",
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", NO_AT_BRIDGE="0")
        read, write = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                    "-nolisten", "tcp", "-noreset"], pass_fds=(write,))
        os.close(write)
        self.env["DISPLAY"] = ":" + os.read(read, 16).decode().strip()
        os.close(read)
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        self.start(["openbox"])
        self.speech_dispatcher()
        time.sleep(0.5)
        self.start(["orca", "-u", os.path.join(work, "orca")])
        # Orca says so once it runs.
        if not self.wait_for(lambda text: "Bildschirmleser" in text, 20):
            raise RuntimeError("Orca did not speak")
        self.listen()

    def start(self, argv, **kw):
        p = subprocess.Popen(argv, env=self.env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, start_new_session=True, **kw)
        self.procs.append(p)
        return p

    def speech_dispatcher(self):
        conf = os.path.join(self.work, "speechd")
        os.makedirs(os.path.join(conf, "modules"), exist_ok=True)
        logger = os.path.join(HERE, "speech-log")
        # One output module, the logging voice; punctuation as Speech
        # Dispatcher's German symbol tables name it, at the level Orca asks.
        with open(os.path.join(conf, "speechd.conf"), "w") as f:
            f.write('DefaultLanguage "de"\nDefaultPunctuationMode "some"\n'
                    'AddModule "log" "sd_generic" "log.conf"\nDefaultModule log\n'
                    'AudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                    'SymbolsPreproc "char"\n'
                    + "".join('SymbolsPreprocFile "%s"\n' % name for name in
                              ("gender-neutral.dic", "font-variants.dic", "symbols.dic",
                               "emojis.dic", "orca.dic", "orca-chars.dic")))
        with open(os.path.join(conf, "modules", "log.conf"), "w") as f:
            # An utterance is one chunk: "|" is never said.
            f.write('GenericExecuteSynth "printf %%s \\\'$DATA\\\' | %s %s"\n'
                    'GenericMaxChunkLength 10000\nGenericDelimiters "|"\n'
                    'GenericLanguage "de" "de" "utf-8"\nAddVoice "de" "MALE1" "de"\n'
                    'DefaultVoice "de"\n' % (logger, self.log))
        self.start(["speech-dispatcher", "-s", "-t", "0", "-C", conf,
                    "-L", os.path.join(self.work, "speechd-log")])

    def close(self):
        for p in reversed(self.procs):
            try:
                os.killpg(p.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        for p in reversed(self.procs):
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)

    # ---- What was said ----
    def utterances(self):
        """[(start, text, heard to the end)] in order."""
        said = []
        for line in open(self.log, encoding="utf-8", errors="replace").read().splitlines():
            parts = line.split(" ", 2)
            if len(parts) >= 2 and parts[1] == "START":
                said.append([float(parts[0]), parts[2].strip() if len(parts) > 2 else "", False])
            elif len(parts) >= 2 and parts[1] == "END" and said:
                said[-1][2] = True
        return said

    def speaking(self):
        said = self.utterances()
        return bool(said) and not said[-1][2] and time.time() - said[-1][0] < 60

    def listen(self, since=None, at_most=60.0):
        """Waits, as a listener does, until the voice began (or START_WAIT
        passed) and has then been silent QUIET seconds."""
        since = time.time() if since is None else since
        end = time.time() + at_most
        quiet_since = None
        while time.time() < end:
            said = self.utterances()
            began = any(t >= since for t, _, _ in said)
            if self.speaking():
                quiet_since = None
            else:
                last = max([t for t, _, _ in said] or [0])
                quiet_since = quiet_since or time.time()
                if (began or time.time() - since > START_WAIT) and \
                        time.time() - max(quiet_since, last) >= QUIET:
                    return
            time.sleep(0.05)

    def wait_for(self, test, seconds):
        end = time.time() + seconds
        while time.time() < end:
            if any(test(text) for _, text, _ in self.utterances()):
                return True
            time.sleep(0.1)
        return False

    def keys(self, *names):
        subprocess.run(["xdotool", "key", "--delay", "60", *names], env=self.env, check=False)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "60", "--", text], env=self.env, check=False)

    def window(self, pattern, seconds=30):
        end = time.time() + seconds
        while time.time() < end:
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                                 env=self.env, capture_output=True, text=True).stdout.split()
            if out:
                subprocess.run(["xdotool", "windowactivate", "--sync", out[0]], env=self.env)
                return True
            time.sleep(0.2)
        return False


class Run:
    """One front end under Orca: the pupil's steps, what each brought."""

    def __init__(self, session, name):
        self.s = session
        self.name = name
        self.steps = []  # (label, time, [utterances after it])

    def act(self, label, do):
        t = time.time()
        do()
        self.s.listen(t)
        self.steps.append((label, t))

    def said_after(self, index):
        t = self.steps[index][1]
        end = self.steps[index + 1][1] if index + 1 < len(self.steps) else float("inf")
        return [u for u in self.s.utterances() if t <= u[0] < end]

    def heard(self, index):
        """What the step brought, key echoes left out, as one text. (Speech
        Dispatcher puts a blank before a decimal comma: "0 ,5".)"""
        text = " / ".join(t for _, t, _ in self.said_after(index) if not ECHO.match(t))
        return re.sub(r"(\d) ,(\d)", r"\1,\2", text)

    def step(self, label):
        return next(i for i, (l, _) in enumerate(self.steps) if l == label)

    def transcript(self):
        print("---- %s: what the pupil heard (s after the key; * cut off)" % self.name)
        for i, (label, t) in enumerate(self.steps):
            said = [u for u in self.said_after(i) if not ECHO.match(u[1])]
            print("  >> " + label)
            for start, text, whole in said:
                print("     +%5.2f %s%s" % (start - t, "" if whole else "* ",
                                            text if len(text) <= 200 else text[:197] + "..."))

    def time_to_speech(self, index):
        said = [u for u in self.said_after(index) if not ECHO.match(u[1])]
        return said[0][0] - self.steps[index][1] if said else None


# ---- Numbers: heard as a German voice reads them, shown as the terminals do ----
SPOKEN_NUMBER = re.compile(r"(?<![\w,])(minus |Minus )?(\d+)(?: ?,(\d+))?"
                           r"(?: mal 10 hoch (minus )?(\d+))?(?![\d])")
SHOWN_NUMBER = re.compile(r"(-?)(\d+)(?:\.(\d+))?(?:[eE]([+-]?\d+))?")


def spoken_numbers(text):
    values = []
    for m in SPOKEN_NUMBER.finditer(text):
        value = decimal.Decimal(m.group(2) + ("." + m.group(3) if m.group(3) else ""))
        if m.group(5):
            value = value.scaleb(-int(m.group(5)) if m.group(4) else int(m.group(5)))
        values.append(-value if m.group(1) else value)
    return values


def shown_numbers(text):
    values = set()
    for m in SHOWN_NUMBER.finditer(text):
        value = decimal.Decimal(m.group(2) + ("." + m.group(3) if m.group(3) else ""))
        if m.group(4):
            value = value.scaleb(int(m.group(4)))
        values.add((-value if m.group(1) else value).normalize())
        values.add(value.normalize())  # a sign read apart from its number
    return values


def shown_by_replay(binary, script, work):
    """The numbers the terminals show for the same answers, and the tables'
    row counts (an announcement names a long table's size)."""
    folder = tempfile.mkdtemp(dir=work)
    with open(os.path.join(folder, "script.txt"), "w") as f:
        f.write(script)
    subprocess.run([binary, "--replay", "script.txt", "--out", "out", "--seed", "1"], cwd=folder,
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    values = set(decimal.Decimal(n) for n in range(13))  # the selector's values
    for name in ("term", "term1", "term2", "term3", "term4"):
        text = open(os.path.join(folder, "out", name + ".txt"), encoding="utf-8").read()
        values |= shown_numbers(text)
        # The size of each run of rows of one form.
        shapes = [re.sub(SHOWN_NUMBER, "#", row).split() for row in text.splitlines()]
        run = 1
        for a, b in zip(shapes, shapes[1:] + [None]):
            if b is not None and a == b and "#" in "".join(a):
                run += 1
            else:
                values.add(decimal.Decimal(run))
                run = 1
    return values


def check_numbers(run, shown):
    for i, (label, _) in enumerate(run.steps):
        text = run.heard(i)
        if re.search(r"\d\.\d", text):
            fail("%s, %s: a number with a decimal point was said: %s" % (run.name, label, text[:120]))
        for value in spoken_numbers(text):
            if value.normalize() not in shown:
                fail("%s, %s: heard %s, which no terminal shows (%s)" % (run.name, label, value,
                                                                          text[:160]))


def check_words(run):
    for i, (label, _) in enumerate(run.steps):
        text = " ".join(t for _, t, _ in run.said_after(i))
        for word in FORBIDDEN:
            if word in text:
                fail("%s, %s: %r was said: %s" % (run.name, label, word, text[:160]))


def expect(run, label, *parts, first=None):
    """The step's speech holds the parts in this order; `first` begins it."""
    index = run.step(label)
    text = run.heard(index)
    at = 0
    for part in parts:
        found = text.find(part, at)
        if found < 0:
            fail("%s, %s: %r not heard%s in: %s" % (run.name, label, part,
                                                   " after what came before" if part in text else "",
                                                   text[:300]))
            return
        at = found + len(part)
    if first is not None and not text.startswith(first):
        fail("%s, %s: the speech does not begin with %r: %s" % (run.name, label, first, text[:200]))


def once(run, labels, *questions):
    text = " / ".join(run.heard(run.step(l)) for l in labels)
    for q in questions:
        n = len(re.findall(r"(?<!\w)%s(?!\w)" % re.escape(q), text))
        if n != 1:
            fail("%s: %r heard %d times" % (run.name, q, n))


def dialogue(run, answers):
    """Types each answer and Enter; the labels of the Enter steps."""
    labels = []
    for answer, what in answers:
        run.act('type "%s"' % answer, lambda a=answer: run.s.type(a))
        label = "Enter (%s)" % what
        run.act(label, lambda: run.s.keys("Return"))
        labels.append(label)
    return labels


PROGRAM0 = [("1", "a"), ("-2", "b"), ("-3", "c"), ("1", "scale")]
PROGRAM4 = [("2", "n"), ("1", "a 1 1"), ("1", "a 1 2"), ("3", "c 1"), ("1", "a 2 1"),
            ("-1", "a 2 2"), ("1", "c 2")]
PROGRAM7 = [("1", "model"), ("0.5", "p"), ("4", "n"), ("1", "ka"), ("3", "ke")]


def trace(run, session):
    """Program 0's parabola by the trace keys: Enter ends the last wait where
    the trace starts, PageDown finds the vertex, Escape frees the cross-hair
    there, and two long steps right and Enter click beside it."""
    run.act("Enter (last wait)", lambda: session.keys("Return"))
    run.act("PageDown (vertex)", lambda: session.keys("Page_Down"))
    run.act("Escape (free)", lambda: session.keys("Escape"))
    run.act("Shift+Right twice", lambda: session.keys("shift+Right", "shift+Right"))
    run.act("Enter (click)", lambda: session.keys("Return"))


def heard_trace(run):
    expect(run, "PageDown (vertex)", "Kurve f, x 1, y minus 4, Tiefpunkt")
    expect(run, "Escape (free)", "freies Fadenkreuz, x 1, y minus 4")
    expect(run, "Shift+Right twice", "x 2, y minus 4")
    expect(run, "Enter (click)", "P, x 2, y minus 4")


# The clicks of trace(): where the trace starts (the table's x = -3.6e-14,
# drawn in the column before the origin's), and 20 pixels right of the
# vertex (1 / -4).
TRACE_CLICKS = "@click 524 619\n@click 565 640\n"


def run_program0(run, session):
    """The keys of program 0, from the selector to the report's row, the same
    in the window and the page; the answers' steps are returned."""
    run.act("Up", lambda: session.keys("Up"))
    run.act("Down", lambda: session.keys("Down"))
    run.act("Enter (START 0)", lambda: session.keys("Return"))
    p0 = dialogue(run, PROGRAM0)
    run.act("Shift+Tab (area)", lambda: session.keys("shift+Tab"))
    trace(run, session)
    for name in ("Mauskoordinaten", "Bericht", "Ergebnisse", "Dialog"):
        run.act("Shift+Tab (%s)" % name, lambda: session.keys("shift+Tab"))
    run.act("Down (Dialog)", lambda: session.keys("Down"))
    return p0


def heard_program0(run, p0):
    """Program 0 from START to the report, the same in the window and the page:
    each question once and first, the results after it, the vertex by the
    trace keys, then the terminals' names on Shift+Tab."""
    expect(run, "Enter (START 0)", "Eingabe von, a b c. a eingeben")
    expect(run, p0[0], first="b eingeben")
    expect(run, p0[1], first="c eingeben")
    expect(run, p0[2], "Massstab?", "S, x 1, y minus 4. N, x 3, y 0. N, x minus 1, y 0",
           first="Massstab?")
    expect(run, p0[3], "Tabelle mit 301 Zeilen", "Integralwert 2160,05",
           "Programm beendet. Enter oder Klick zum Fortfahren")
    once(run, ["Enter (START 0)"] + p0, "a eingeben", "b eingeben", "c eingeben", "Massstab?")
    expect(run, "Shift+Tab (area)", "Zeichenfläche")
    heard_trace(run)
    for name in ("Mauskoordinaten", "Bericht", "Ergebnisse", "Dialog"):
        expect(run, "Shift+Tab (%s)" % name, name)
    expect(run, "Shift+Tab (Bericht)", "Folgende Werte wurden eingegeben")

def window(session, binary, work):
    run = Run(session, "window")
    folder = os.path.join(work, "window")
    os.makedirs(folder)
    app = subprocess.Popen([binary], cwd=folder, env=dict(session.env, QT_QPA_PLATFORM="xcb"),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        run.act("start", lambda: session.window("^TAMBRIX-M-3$") or fail("window: no window"))
        p0 = run_program0(run, session)
        run.act("Shift+Tab x4 (selector)", lambda: session.keys(*["shift+Tab"] * 4))
        for n in range(1, 5):
            run.act("Up to %d" % n, lambda: session.keys("Up"))
        run.act("Enter (START 4)", lambda: session.keys("Return"))
        p4 = dialogue(run, PROGRAM4)
        run.act("Tab (selector)", lambda: session.keys("Tab"))
        for n in range(5, 8):
            run.act("Up to %d" % n, lambda: session.keys("Up"))
        run.act("Enter (START 7)", lambda: session.keys("Return"))
        p7 = dialogue(run, PROGRAM7)
    finally:
        app.terminate()
        try:
            app.wait(5)
        except subprocess.TimeoutExpired:
            app.kill()

    expect(run, "start", "Programmnummer", "0, Quadratische Funktion")
    expect(run, "Up", "1, Polynom f von x")
    expect(run, "Down", "0, Quadratische Funktion")
    heard_program0(run, p0)
    expect(run, "Shift+Tab x4 (selector)", "Programmnummer", "0, Quadratische Funktion")
    for n, name in ((1, "Polynom"), (2, "FREIE FUNKTION"), (3, "Ausgleichspolynom nach Gauss"),
                    (4, "Lineares Gleichungssystem"), (5, "Inverse Matrix"),
                    (6, "Matrix Multiplikation"), (7, "Stochastik Urnenmodell")):
        expect(run, "Up to %d" % n, "%d, %s" % (n, name))
    expect(run, p4[-1], "Lösungen, x 1 gleich 2, x 2 gleich 1", "Programm beendet")
    once(run, ["Enter (START 4)"] + p4, "a 1 1", "a 2 2", "c 2")
    expect(run, "Tab (selector)", "4, Lineares Gleichungssystem")
    expect(run, p7[-1], "j 0, a 0,0625", "j 1, a 0,25", "j 2, a 0,375", "j 3, a 0,25",
           "j 4, a 0,0625", "Programm beendet")
    script = ("@start 0\n" + "".join(a + "\n" for a, _ in PROGRAM0) + TRACE_CLICKS +
              "@start 4\n" + "".join(a + "\n" for a, _ in PROGRAM4) +
              "@start 7\n" + "".join(a + "\n" for a, _ in PROGRAM7) + "@ende\n")
    return run, script, [("Enter (START 0)", "a eingeben")] + list(zip(p0[:3], ["b eingeben", "c eingeben", "Massstab?"]))


class QuietFiles(http.server.SimpleHTTPRequestHandler):
    """The page's files, without a line per request."""

    def log_message(self, *args):
        pass


def page(session, webroot, work):
    run = Run(session, "page")
    # A port the system hands out, never one that another program may hold.
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietFiles, directory=webroot))
    port = server.server_address[1]
    threading.Thread(target=server.serve_forever, daemon=True).start()
    profile = os.path.join(work, "chromium")
    os.makedirs(os.path.join(profile, "Default"))
    with open(os.path.join(profile, "Default", "Preferences"), "w") as f:
        f.write('{"intl":{"accept_languages":"de-DE,de"},"translate":{"enabled":false}}')
    flags = ["--force-renderer-accessibility", "--user-data-dir=" + profile, "--no-first-run",
             "--no-default-browser-check", "--disable-gpu", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--disable-features=Translate",
             "--password-store=basic", "--lang=de", "--window-position=0,0",
             "--window-size=1280,1000"]
    if os.geteuid() == 0:
        # Root needs no sandbox, and test-type keeps its warning bar away.
        flags += ["--no-sandbox", "--test-type"]
    browser = None
    try:
        browser = session.start([shutil.which("chromium"), *flags,
                                 "http://127.0.0.1:%d/index.html" % port])
        run.act("open the page", lambda: session.window("TAMBRIX|tambrix", 60)
                or fail("page: no window"))
        session.listen(at_most=20)
        p0 = run_program0(run, session)
    finally:
        if browser:
            browser.terminate()
        server.shutdown()
        server.server_close()

    opened = run.heard(run.step("open the page"))
    expect(run, "open the page", "Programmnummer", "Quadratische Funktion")
    # No reading of the page from its top: none of what the panel holds.
    for part in ("Die Fragen des laufenden Programms", "Druckknopf"):
        if part in opened:
            fail("page: on load the page is read aloud (%r)" % part)
    expect(run, "Up", "Polynom f von x")
    expect(run, "Down", "Quadratische Funktion")
    heard_program0(run, p0)
    script = ("@start 0\n" + "".join(a + "\n" for a, _ in PROGRAM0) +
              TRACE_CLICKS + "@ende\n")
    return run, script, [("Enter (START 0)", "a eingeben")] + list(zip(p0[:3], ["b eingeben", "c eingeben", "Massstab?"]))


def report(run, binary, script, questions, work):
    run.transcript()
    shown = shown_by_replay(binary, script, work)
    check_numbers(run, shown)
    check_words(run)
    print("---- %s: from Enter to the first speech, and to the question" % run.name)
    for label, question in questions:
        index = run.step(label)
        first = run.time_to_speech(index)
        said = [u for u in run.said_after(index) if question in u[1]]
        print("  %-18s %s  %s" % (label, "%5.2f s" % first if first is not None else "  -   ",
                                  "%5.2f s" % (said[0][0] - run.steps[index][1]) if said else "-"))


def main():
    binary = os.path.realpath(sys.argv[1])
    webroot = os.path.realpath(sys.argv[2]) if len(sys.argv) > 2 else None
    work = tempfile.mkdtemp(prefix="tambrix-orca-")
    began = time.time()
    session = Session(work)
    try:
        run, script, questions = window(session, binary, work)
        report(run, binary, script, questions, work)
        if webroot:
            run, script, questions = page(session, webroot, work)
            report(run, binary, script, questions, work)
    finally:
        session.close()
    print("orca check: %.0f s" % (time.time() - began))
    if not problems:
        print("ok   programs 0, 4 and 7 in the window%s heard as shown, questions first;"
              " program 0's vertex found by the trace keys" % (" and program 0 in the page" if webroot else ""))
        shutil.rmtree(work, ignore_errors=True)
    else:
        print("kept for a look: " + work)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
