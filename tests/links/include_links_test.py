#!/usr/bin/env python3
"""The include check's own rules, on the small tree made for them (fixture/): each row below is an
include the check must report, with the rule it shows; every other include of that tree is linked,
so the check must report nothing else. The tree needs a package and a header that lie outside
CMake's default search (elsewhere/): the check finds them where a build of the tree found them.

    python3 tests/links/include_links_test.py [<cmake>]
"""
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, '..', '..', 'scripts', 'check-include-links.py')
_spec = importlib.util.spec_from_file_location('check_include_links', CHECK)
check_include_links = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check_include_links)
FIXTURE = os.path.join(HERE, 'fixture')
ELSEWHERE = os.path.join(HERE, 'elsewhere')
CMAKE = 'cmake'

# (target, including file, header, owners, the rule the row shows)
UNLINKED = [
    ('unlinked', 'users/Unlinked.cpp', 'base/Base.h', 'base',
     'a header belongs to the library that compiles the source of its name'),
    ('unlinked', 'users/Unlinked.cpp', 'base/Inline.h', 'base neighbour',
     'a header without a source belongs to the libraries whose sources lie beside it'),
    ('unlinked', 'users/Unlinked.cpp', 'api/api.h', 'api',
     'a header of a header set belongs to its library'),
    ('unlinked', 'users/Unlinked.cpp', 'shared/Shared.h', 'listed',
     'a header listed among the sources belongs to their library'),
    ('unlinked', 'users/Unlinked.cpp', 'exported/include/Flat.h', 'exported',
     'a header in the include folder a library gives its users belongs to it'),
    ('unlinked', 'users/Unlinked.cpp', 'headeronly/Only.h', 'headeronly',
     'a header beside a header-only library belongs to it'),
    ('through_private', 'users/ThroughPrivate.cpp', 'base/Base.h', 'base',
     'what a library links PRIVATE does not reach its users'),
    ('unseen', 'users/Unseen.cpp', 'base/Base.h', 'base',
     'a header that no include folder of the target reaches is still found in the tree'),
    ('unseen', 'users/Unseen.cpp', 'base/Inline.h', 'base neighbour',
     'so is one included in angle brackets'),
    ('angled', 'users/Angled.cpp', 'base/Base.h', 'base',
     'a header of the tree included in angle brackets belongs to its owners as a quoted one does, '
     'and a header the system has stays out, although a folder of the tree has one of its name'),
    ('tool_user', 'tool/Tool.h', 'base/Base.h', 'base',
     'a header of a program is part of whatever else includes it'),
    ('api_unlinked', 'api/Unlinked.h', 'base/Base.h', 'base',
     'the headers of a header-only library are checked against what it links'),
]


# (how a build of the tree was told where the package and the header lie, its options)
LOCATIONS = [
    ('their prefix', ['-DCMAKE_PREFIX_PATH=' + ELSEWHERE]),
    ('the package\'s folder and the header\'s folder',
     ['-DLinksPackage_DIR=' + os.path.join(ELSEWHERE, 'lib', 'cmake', 'LinksPackage'),
      '-DCMAKE_INCLUDE_PATH=' + os.path.join(ELSEWHERE, 'include')]),
]


def line(target, including, header, owners):
    return f'not linked: {target}: {including} includes {header} of {owners}'


# What the check prints for the fixture: every row of UNLINKED, sorted, and the count.
REPORT = sorted(line(*row[:4]) for row in UNLINKED) + [f'{len(UNLINKED)} includes not linked']


def check(*arguments, environment=None):
    run = subprocess.run([sys.executable, CHECK, '--cmake', CMAKE, '--source', FIXTURE] + list(arguments),
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=environment)
    return run.returncode, run.stdout.splitlines(), run.stderr


class IncludeLinkRulesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.status, cls.lines, cls.errors = check('-DCMAKE_PREFIX_PATH=' + ELSEWHERE)

    def test_every_unlinked_include_is_reported(self):
        for target, including, header, owners, rule in UNLINKED:
            with self.subTest(rule=rule):
                self.assertIn(line(target, including, header, owners), self.lines, self.errors)

    def test_nothing_else_is_reported_and_the_check_fails(self):
        self.assertEqual(REPORT, self.lines, self.errors)
        self.assertEqual(1, self.status)


class PackageLocationsTest(unittest.TestCase):
    """The scratch configuration finds what the build it is told to be like found, however that
    build was told; told nothing, it finds neither."""

    def test_the_check_finds_what_the_build_found(self):
        for told, options in LOCATIONS:
            with self.subTest(told=told), tempfile.TemporaryDirectory(prefix='include-links-build-') as build, \
                    check_include_links.compiler_temporary_folder(build) as environment:
                configured = subprocess.run(
                    [CMAKE, '-S', FIXTURE, '-B', build, '-DKAVR_TARGET_FACTS=' + os.path.join(build, 'facts')]
                    + options, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=environment)
                self.assertEqual(0, configured.returncode, configured.stdout)
                status, lines, errors = check('--like-build', build)
                self.assertEqual(REPORT, lines, errors)
                self.assertEqual(1, status, errors)

    def test_told_nothing_the_configuration_fails(self):
        status, lines, errors = check()
        self.assertEqual(2, status, lines)
        self.assertIn('check-include-links: the configuration of', errors)
        self.assertIn('LinksPackage', errors)

    def test_a_build_without_a_cache_is_named(self):
        with tempfile.TemporaryDirectory(prefix='include-links-build-') as build:
            status, lines, errors = check('--like-build', build)
            self.assertEqual(2, status, lines)
            self.assertIn(os.path.join(build, 'CMakeCache.txt'), errors)


class TemporaryFolderTest(unittest.TestCase):
    """The scratch configuration in a temporary folder whose path holds a quote and a space, as a
    checkout's test folder may: it still finds the libraries of the system's own folders."""

    def test_the_check_runs_there(self):
        with tempfile.TemporaryDirectory(prefix="include-links-the plant's ") as folder:
            status, lines, errors = check('-DCMAKE_PREFIX_PATH=' + ELSEWHERE,
                                          environment=dict(os.environ, TMPDIR=folder))
            self.assertEqual(REPORT, lines, errors)
            self.assertEqual(1, status, errors)


if __name__ == '__main__':
    if len(sys.argv) > 1 and not sys.argv[1].startswith('-'):
        CMAKE = sys.argv.pop(1)
    unittest.main()
