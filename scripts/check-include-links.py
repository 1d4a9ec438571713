#!/usr/bin/env python3
"""Checks that every target of the tree links the owners of the headers it includes.

Configures the tree into a scratch folder, with its tests and benchmarks, and reads there what CMake
knows of every target: from CMake's file API the include folders each target compiles with, from
the facts the configuration writes (cmake/KavrTargetFacts.cmake) its sources, what it links and
which headers and include folders it gives its users. Then it follows the includes of every
target's sources, "..." and <...> alike, resolved as the compiler resolves them: a quoted one first
beside the including file, then both in the target's include folders, then in its system include
folders and the compiler's own. A header found outside the tree (Qt's, GoogleTest's, the system's)
is not looked at.

A header is owned by
- the libraries that list it among their sources or in a header set, or compile the source of its
  name beside it (Foo.cpp for Foo.h);
- failing those, by the libraries that give its folder to their users as an include folder, the
  interface (header-only) libraries defined in its folder and the libraries with sources in its
  folder;
- failing all of these, by nobody: it is part of whatever includes it.
A program is nobody's owner but its own: the files it compiles are its own, and what else includes
a program's header includes it as part of itself. An include that neither the target's own include
folders nor the system's resolve is looked for in the include folders of the whole tree: its owner
is not linked, and so neither is the owner's folder.

An include is linked when the including target owns the header or reaches one of its owners: a
target reaches what it links, and whatever those pass on to their users (what they link PUBLIC or
INTERFACE), on and on. Prints every include that is not linked, naming the target, the including
file, the header and its owners, and exits with 1 when there is one; exits with 2 when the tree
cannot be configured or its facts cannot be read.

    python3 scripts/check-include-links.py [--cmake <cmake>] [--source <tree>] [--like-build <build>]
        [<cmake option>...]

The options (for example -DKAVR_SANITIZE=ON) go to the scratch configuration; --cmake names the
cmake program to configure with, --source another tree that writes the same facts. --like-build
names a configured build whose package locations the scratch configuration takes from its
CMakeCache.txt, so that it finds what that build found, also outside CMake's default search: the
folder of every package it found (<Package>_DIR), the <Package>_ROOT it was given and CMake's own
search variables (CMAKE_PREFIX_PATH and the others of SEARCH_VARIABLES).
"""
import argparse
import collections
import contextlib
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
COMPILED = {'EXECUTABLE', 'STATIC_LIBRARY', 'SHARED_LIBRARY', 'MODULE_LIBRARY', 'OBJECT_LIBRARY'}
LINKABLE = {'STATIC_LIBRARY', 'SHARED_LIBRARY', 'OBJECT_LIBRARY', 'INTERFACE_LIBRARY'}
SOURCE_SUFFIXES = ('.c', '.cc', '.cpp', '.cxx')
HEADER_SUFFIXES = ('.h', '.hh', '.hpp', '.hxx')
# CMake's variables that say where the find commands look.
SEARCH_VARIABLES = {'CMAKE_PREFIX_PATH', 'CMAKE_INCLUDE_PATH', 'CMAKE_LIBRARY_PATH', 'CMAKE_PROGRAM_PATH',
                    'CMAKE_FRAMEWORK_PATH', 'CMAKE_APPBUNDLE_PATH', 'CMAKE_MODULE_PATH',
                    'CMAKE_FIND_ROOT_PATH', 'CMAKE_SYSROOT', 'CMAKE_TOOLCHAIN_FILE', 'CMAKE_IGNORE_PATH',
                    'CMAKE_IGNORE_PREFIX_PATH'}
CACHE_ENTRY = re.compile(r'^(?:"([^"]*)"|([^:=]+))(?::([A-Z]+))?=(.*)$')


class FactError(Exception):
    pass


def package_locations(build):
    """The -D options that give a configuration the package locations of the configured `build`."""
    path = os.path.join(build, 'CMakeCache.txt')
    options = []
    with open(path) as text:
        for line in text:
            line = line.rstrip('\n')
            entry = CACHE_ENTRY.match(line)
            if not entry or line.startswith(('//', '#')):
                continue
            name = entry.group(1) if entry.group(1) is not None else entry.group(2)
            kind, value = entry.group(3), entry.group(4)
            if kind in ('INTERNAL', 'STATIC') or not value or value.endswith('-NOTFOUND'):
                continue
            if name in SEARCH_VARIABLES or name.endswith(('_DIR', '_ROOT')):
                options.append(f'-D{name}:{kind}={value}' if kind else f'-D{name}={value}')
    return options


@contextlib.contextmanager
def compiler_temporary_folder(build):
    """The environment of a configuration of `build` whose compiler keeps its temporary files in a
    folder of that build, reached by a short path: CMake reads the compiler's link line, which names
    them, as a shell reads a command, so in a temporary folder whose path holds a quote it loses the
    system's library folders and then finds no library there."""
    scratch = os.path.join(build, 'tmp')
    os.makedirs(scratch, exist_ok=True)
    folder = os.open(scratch, os.O_RDONLY | os.O_DIRECTORY)
    try:
        yield dict(os.environ, TMPDIR=f'/proc/{os.getpid()}/fd/{folder}')
    finally:
        os.close(folder)


def configure(cmake, source, build, options):
    # CMake answers the file API's queries that exist before it configures.
    query = os.path.join(build, '.cmake', 'api', 'v1', 'query')
    os.makedirs(query)
    for kind in ('codemodel-v2', 'toolchains-v1'):
        open(os.path.join(query, kind), 'w').close()
    facts = os.path.join(build, 'target-facts.txt')
    with compiler_temporary_folder(build) as environment:
        run = subprocess.run([cmake, '-S', source, '-B', build, '-DKAVR_TESTS=ON', '-DKAVR_BENCH=ON',
                              '-DKAVR_TARGET_FACTS=' + facts] + options,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=environment)
    if run.returncode != 0:
        raise FactError(f'the configuration of {source} failed:\n{run.stdout}')
    if not os.path.isfile(facts):
        raise FactError(f'the configuration of {source} wrote no target facts ({facts})')
    return facts


def reply_file(build, kind):
    reply = os.path.join(build, '.cmake', 'api', 'v1', 'reply')
    found = glob.glob(os.path.join(reply, kind + '-*.json'))
    if not found:
        raise FactError(f'CMake wrote no {kind} reply into {reply}')
    with open(found[0]) as text:
        return reply, json.load(text)


def compile_folders(build):
    """The include folders of every compiled target, in the compiler's order: its own and its system
    ones, each as a list."""
    reply, model = reply_file(build, 'codemodel-v2')
    folders = {}
    for entry in model['configurations'][0]['targets']:
        with open(os.path.join(reply, entry['jsonFile'])) as text:
            target = json.load(text)
        own, system = [], []
        for group in target.get('compileGroups', []):
            for folder in group.get('includes', []):
                path = os.path.normpath(folder['path'])
                ordered = system if folder.get('isSystem') else own
                if path not in ordered:
                    ordered.append(path)
        folders[target['name']] = (own, system)
    return folders


def compiler_folders(build):
    """The folders the compilers search on their own, after every folder a target gives them."""
    _, reply = reply_file(build, 'toolchains-v1')
    found = []
    for toolchain in reply['toolchains']:
        for folder in toolchain.get('compiler', {}).get('implicit', {}).get('includeDirectories', []):
            path = os.path.normpath(folder)
            if path not in found:
                found.append(path)
    return found


class Facts:
    """What the configuration wrote of every target, with generator expressions read."""

    def __init__(self, path):
        self.values = collections.defaultdict(lambda: collections.defaultdict(list))
        with open(path) as text:
            for number, line in enumerate(text, 1):
                fields = line.rstrip('\n').split('\t')
                if len(fields) != 3:
                    raise FactError(f'{path}:{number}: not "<target>\\t<property>\\t<value>"')
                self.values[fields[0]][fields[1]].append(fields[2])
        self.targets = sorted(t for t in self.values if self.type(t) != 'UTILITY')
        if not self.targets:
            raise FactError(f'{path} names no target')

    def type(self, target):
        return self.values[target]['TYPE'][0]

    def source_dir(self, target):
        return self.values[target]['SOURCE_DIR'][0]

    def raw(self, target, prop):
        # Entries "::@(<directory id>)" ... "::@" mark what another directory added.
        return [v for v in self.values[target].get(prop, []) if not v.startswith('::@')]

    def links(self, target, prop):
        """The targets of the tree a link property names, with whether each is link-only."""
        found = []
        for value in self.raw(target, prop):
            link_only = False
            only = re.fullmatch(r'\$<LINK_ONLY:(.*)>', value)
            if only:
                value, link_only = only.group(1), True
            wrapped = re.fullmatch(r'\$<LINK_(?:GROUP|LIBRARY):[A-Za-z_]+,(.*)>', value)
            names = wrapped.group(1).split(',') if wrapped else [value]
            for name in names:
                if '$<' in name:
                    raise FactError(f'{target}: {prop} holds "{value}", which this check cannot read')
                if name in self.values:
                    found.append((name, link_only))
        return found

    def paths(self, target, prop):
        """The files or folders a path property names, relative ones taken from the target's folder."""
        found = []
        for value in self.raw(target, prop):
            if value.startswith('$<TARGET_OBJECTS:') or value.startswith('$<INSTALL_INTERFACE:'):
                continue
            build = re.fullmatch(r'\$<BUILD_INTERFACE:(.*)>', value)
            if build:
                value = build.group(1)
            if '$<' in value:
                raise FactError(f'{target}: {prop} holds "{value}", which this check cannot read')
            found.append(os.path.normpath(os.path.join(self.source_dir(target), value)))
        return found

    def header_sets(self, target):
        sets = self.raw(target, 'HEADER_SETS') + self.raw(target, 'INTERFACE_HEADER_SETS')
        props = ['HEADER_SET' if s == 'HEADERS' else 'HEADER_SET_' + s for s in sets]
        return [path for prop in props for path in self.paths(target, prop)]

    def declared(self, target):
        """The files a target names as its own: sources, interface sources and header sets."""
        return (self.paths(target, 'SOURCES') + self.paths(target, 'INTERFACE_SOURCES')
                + self.header_sets(target))


class Check:
    def __init__(self, root, facts, folders, builtin, outside):
        self.root, self.facts, self.folders, self.outside = root, facts, folders, outside
        self.builtin = builtin
        self.declared = collections.defaultdict(set)
        self.fallback = collections.defaultdict(set)
        for target in (t for t in facts.targets if facts.type(t) in LINKABLE):
            for path in self.own(target):
                self.declared[path].add(target)
            for path in facts.paths(target, 'SOURCES'):
                if path.endswith(SOURCE_SUFFIXES):
                    self.fallback[os.path.dirname(path)].add(target)
            for folder in facts.paths(target, 'INTERFACE_INCLUDE_DIRECTORIES'):
                self.fallback[folder].add(target)
            if facts.type(target) == 'INTERFACE_LIBRARY':
                self.fallback[facts.source_dir(target)].add(target)
        # Where an include that the target's own folders do not resolve is looked for.
        exported = {f for t in facts.targets for f in facts.paths(t, 'INTERFACE_INCLUDE_DIRECTORIES')}
        compiled = {f for own, system in folders.values() for f in own + system}
        self.tree_folders = sorted(f for f in exported | compiled if self.in_tree(f + os.sep))

    def own(self, target):
        """The files the target declares, with the header of each of its sources' names."""
        paths = set(self.facts.declared(target))
        for path in list(paths):
            base, suffix = os.path.splitext(path)
            if suffix in SOURCE_SUFFIXES:
                paths.update(base + header for header in HEADER_SUFFIXES)
        return paths

    def in_tree(self, path):
        inside = path.startswith(self.root + os.sep)
        return inside and not any(path.startswith(o + os.sep) for o in self.outside)

    def owners(self, header):
        return self.declared.get(header) or self.fallback.get(os.path.dirname(header), set())

    def reached(self, target):
        """The targets whose usage requirements reach the target."""
        kind = self.facts.type(target)
        prop = 'INTERFACE_LINK_LIBRARIES' if kind == 'INTERFACE_LIBRARY' else 'LINK_LIBRARIES'
        todo = [name for name, only in self.facts.links(target, prop) if not only]
        seen = set()
        while todo:
            name = todo.pop()
            if name not in seen:
                seen.add(name)
                todo.extend(n for n, only in self.facts.links(name, 'INTERFACE_LINK_LIBRARIES')
                            if not only)
        return seen

    def search_folders(self, target):
        """Where the compiler looks for the target's includes, in its order: after the including
        file's folder (for a quoted include), the target's own folders, then its system ones and
        the compiler's."""
        if self.facts.type(target) in COMPILED:
            if target not in self.folders:
                raise FactError(f'{target} compiles but is missing from CMake\'s code model')
            own, system = self.folders[target]
            return own + system + self.builtin
        found = []
        for name in [target] + sorted(self.reached(target)):
            for folder in self.facts.paths(name, 'INTERFACE_INCLUDE_DIRECTORIES'):
                if folder not in found:
                    found.append(folder)
        return found + self.builtin

    def resolve(self, including, name, quoted, folders):
        beside = [os.path.dirname(including)] if quoted else []
        for folder in beside + folders + self.tree_folders:
            path = os.path.normpath(os.path.join(folder, name))
            if os.path.isfile(path):
                return path
        return None

    def unlinked(self, target):
        """(including file, header, owners) for every include of the target that is not linked, and
        the number of the target's includes of headers of the tree."""
        folders = self.search_folders(target)
        reached = self.reached(target)
        own = self.own(target)
        todo = [p for p in self.facts.declared(target)
                if p.endswith(SOURCE_SUFFIXES + HEADER_SUFFIXES) and self.in_tree(p)]
        seen, found, count = set(), [], 0
        while todo:
            path = todo.pop()
            if path in seen or not os.path.isfile(path):
                continue
            seen.add(path)
            with open(path, errors='replace') as text:
                includes = [m.groups() for m in map(INCLUDE.match, text) if m]
            for quoted, angled in includes:
                header = self.resolve(path, quoted or angled, quoted is not None, folders)
                if not header or not self.in_tree(header):
                    continue
                count += 1
                owners = self.owners(header)
                if not owners or target in owners or header in own:
                    todo.append(header)
                elif not owners & reached:
                    found.append((path, header, owners))
        return found, count

    def run(self):
        """The lines of every include that is not linked, and the number of includes followed."""
        lines, total = set(), 0
        for target in self.facts.targets:
            found, count = self.unlinked(target)
            total += count
            for path, header, owners in found:
                lines.add(f'not linked: {target}: {os.path.relpath(path, self.root)} includes '
                          f'{os.path.relpath(header, self.root)} of {" ".join(sorted(owners))}')
        if not total:
            raise FactError(f'no target of {self.root} includes a header of it')
        return sorted(lines), total


def main(arguments):
    parser = argparse.ArgumentParser(description='Checks that every target links the owners of '
                                     'the headers it includes.')
    parser.add_argument('--cmake', default='cmake')
    parser.add_argument('--source', default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument('--like-build')
    given, options = parser.parse_known_args(arguments)
    source = os.path.abspath(given.source)
    try:
        if given.like_build:
            # Before the options given, which therefore win.
            options = package_locations(given.like_build) + options
        with tempfile.TemporaryDirectory(prefix='include-links-') as build:
            facts = Facts(configure(given.cmake, source, build, options))
            check = Check(source, facts, compile_folders(build), compiler_folders(build),
                          [os.path.realpath(build), build])
            lines, total = check.run()
    except (FactError, OSError) as error:
        print(f'check-include-links: {error}', file=sys.stderr)
        return 2
    for line in lines:
        print(line)
    if lines:
        print(f'{len(lines)} includes not linked')
        return 1
    print(f'all {total} includes of headers of the tree in its {len(facts.targets)} targets are linked')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
