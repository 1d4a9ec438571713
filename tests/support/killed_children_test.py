#!/usr/bin/env python3
"""A test program killed while a child of it runs, as CTest kills one at its time bound, leaves no
child: its output closes at once, so that CTest can go on, and no process it started is left, to
rewrite files without end or run on. Each row runs a test program on a case whose children would
outlive it (the case repeated without end), kills the program with SIGKILL as soon as it sleeps with
a child there (as these cases wait, a child running, before they end it themselves), and tells how
long its output stayed open after the kill.

    python3 tests/support/killed_children_test.py <program> <case filter> [<program> <case filter>...]
"""
import ctypes
import os
import select
import signal
import subprocess
import sys
import tempfile
import time
import unittest

ROWS = []
# Bounds of waits for events, far above what they take on a loaded machine.
CHILD_BOUND_S = 120
CLOSE_BOUND_S = 20
GONE_BOUND_S = 10
PR_SET_CHILD_SUBREAPER = 36


def children_of(parent, newer_only=False):
    """The processes whose parent is `parent`; with `newer_only`, of those with higher numbers only,
    which a fresh child has unless the numbers wrapped round: far fewer files to read on a busy
    machine, so that a child living a few milliseconds is seen."""
    found = []
    for name in os.listdir('/proc'):
        if not name.isdigit() or (newer_only and int(name) <= parent):
            continue
        try:
            with open(f'/proc/{name}/stat') as stat:
                fields = stat.read().rsplit(')', 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == parent:
            found.append(int(name))
    return found


def sleeping(pid):
    """Whether the process's main thread sleeps for a time."""
    try:
        with open(f'/proc/{pid}/wchan') as wchan:
            return 'nanosleep' in wchan.read()
    except OSError:
        return False


def drain(stream):
    """Reads what `stream` holds now; False once it is closed."""
    while select.select([stream], [], [], 0)[0]:
        if not os.read(stream.fileno(), 65536):
            return False
    return True


def reap_all(bound_s):
    """Waits for every child of this process to end, within `bound_s`; the pids still running then,
    which are killed."""
    deadline = time.monotonic() + bound_s
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return []
        if pid:
            continue
        if time.monotonic() > deadline:
            left = children_of(os.getpid())
            for pid in left:
                os.kill(pid, signal.SIGKILL)
            for _ in left:
                os.waitpid(-1, 0)
            return left
        time.sleep(0.01)


class KilledChildrenTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The orphans of a killed program become children of this one: whether they are gone can
        # be told, and those that are not are ended here, so that even a failing row leaves none.
        libc = ctypes.CDLL(None, use_errno=True)
        if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
            raise OSError(ctypes.get_errno(), 'prctl(PR_SET_CHILD_SUBREAPER)')

    def test_a_killed_program_leaves_no_child(self):
        for program, cases in ROWS:
            with self.subTest(cases=cases), tempfile.TemporaryDirectory(prefix='killed-children-') as folder:
                environment = dict(os.environ, TMPDIR=folder, QT_QPA_PLATFORM='offscreen')
                run = subprocess.Popen([program, '--gtest_filter=' + cases, '--gtest_repeat=-1'],
                                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                       stdin=subprocess.DEVNULL, env=environment)
                deadline = time.monotonic() + CHILD_BOUND_S
                writers, scans = [], 0
                while not writers and run.poll() is None and time.monotonic() < deadline:
                    drain(run.stdout)
                    scans += 1
                    if sleeping(run.pid):
                        writers = children_of(run.pid, newer_only=scans % 100 != 0)
                    time.sleep(0.0005)
                run.kill()
                killed = time.monotonic()
                closed = None
                while time.monotonic() < killed + CLOSE_BOUND_S:
                    select.select([run.stdout], [], [], 0.1)
                    if not drain(run.stdout):
                        closed = time.monotonic() - killed
                        break
                run.wait()
                run.stdout.close()
                left = reap_all(GONE_BOUND_S)
                self.assertTrue(writers, f'{cases}: {program} never slept with a child there within {CHILD_BOUND_S} s')
                self.assertIsNotNone(closed, f'{cases}: the output was still open {CLOSE_BOUND_S} s after '
                                     'the kill')
                self.assertEqual([], left, f'{cases}: processes left after the kill')
                print(f'{cases}: the output closed {closed * 1000:.1f} ms after the kill, with '
                      f'{len(writers)} child of the program there; none left', file=sys.stderr)


if __name__ == '__main__':
    arguments = sys.argv[1:]
    while len(arguments) >= 2 and not arguments[0].startswith('-'):
        ROWS.append((arguments[0], arguments[1]))
        arguments = arguments[2:]
    unittest.main(argv=[sys.argv[0]] + arguments)
