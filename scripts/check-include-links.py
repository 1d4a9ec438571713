#!/usr/bin/env python3
"""Checks that every kavrilab library and program links the targets whose headers it includes.

Configures the project into a scratch folder, reads every target's sources from CMake's file API
and its direct links from CMake's dependency graph, and follows the quoted includes of each
target's sources and headers. A header belongs to the target that compiles the source of its
name; a header without a source counts as part of whoever includes it. An include is covered when
its owner is a direct link of the including target, or is linked by a direct link that has no
sources of its own (a link group, the device front around its objects). Prints, for every target,
the folders it includes from with their owners, then every include that is not covered, and exits
with 1 when there is one.

    python3 scripts/check-include-links.py
"""
import collections
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KAVRILAB = os.path.join(ROOT, 'kavrilab')
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
EDGE = re.compile(r'//\s*(\S+)\s*->\s*(\S+)')


def configure(build):
    query = os.path.join(build, '.cmake', 'api', 'v1', 'query')
    os.makedirs(query)
    open(os.path.join(query, 'codemodel-v2'), 'w').close()
    dot = os.path.join(build, 'links.dot')
    subprocess.run(['cmake', '-S', ROOT, '-B', build, '-G', 'Ninja', '--graphviz=' + dot],
                   check=True, stdout=subprocess.DEVNULL)
    return dot


def target_sources(build):
    reply = os.path.join(build, '.cmake', 'api', 'v1', 'reply')
    model = json.load(open(glob.glob(os.path.join(reply, 'codemodel-v2-*.json'))[0]))
    sources = {}
    for entry in model['configurations'][0]['targets']:
        target = json.load(open(os.path.join(reply, entry['jsonFile'])))
        sources[target['name']] = [os.path.normpath(os.path.join(ROOT, s['path']))
                                   for s in target.get('sources', [])
                                   if s['path'].endswith('.cpp') and not s.get('isGenerated')]
    return sources


def direct_links(dot):
    links = collections.defaultdict(set)
    for line in open(dot):
        edge = EDGE.search(line)
        if edge:
            links[edge.group(1)].add(edge.group(2))
    return links


def includes(path):
    with open(path, errors='replace') as text:
        return [m.group(1) for m in map(INCLUDE.match, text) if m]


def resolve(including, name):
    for base in (os.path.dirname(including), KAVRILAB, ROOT):
        path = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(path):
            return path
    return None


def header_of(source):
    header = source[:-len('.cpp')] + '.h'
    return header if os.path.isfile(header) else None


def covering(target, links, sources):
    """The direct links of the target and what its source-less direct links link, recursively."""
    covered, todo = set(), list(links[target])
    while todo:
        link = todo.pop()
        if link not in covered:
            covered.add(link)
            if not sources.get(link):
                todo.extend(links[link])
    return covered


def check(sources, links):
    owners = collections.defaultdict(set)
    for target, files in sources.items():
        for source in files:
            owners[source].add(target)
            if header_of(source):
                owners[header_of(source)].add(target)
    checked = sorted(t for t, files in sources.items()
                     if files and files[0].startswith(KAVRILAB + os.sep))
    uncovered = []
    for target in checked:
        own = set(sources[target]) | {header_of(s) for s in sources[target] if header_of(s)}
        covered = covering(target, links, sources)
        folders = collections.defaultdict(set)
        todo, seen = list(own), set()
        while todo:
            path = todo.pop()
            if path in seen:
                continue
            seen.add(path)
            for name in includes(path):
                included = resolve(path, name)
                if not included or included in own:
                    continue
                if not owners.get(included):
                    todo.append(included)
                    continue
                if target in owners[included]:
                    continue
                folder = os.path.basename(os.path.dirname(included))
                folders[folder] |= owners[included]
                if not owners[included] & covered:
                    uncovered.append(f'{target}: {os.path.relpath(path, ROOT)} includes '
                                     f'{os.path.relpath(included, ROOT)} of {" ".join(sorted(owners[included]))}')
        print(f'{target} links {" ".join(sorted(l for l in links[target] if "::" not in l))}')
        for folder in sorted(folders):
            print(f'    {folder}/ -> {" ".join(sorted(folders[folder]))}')
    for line in uncovered:
        print('not linked:', line)
    return not uncovered


def main():
    with tempfile.TemporaryDirectory() as build:
        dot = configure(build)
        ok = check(target_sources(build), direct_links(dot))
    print('every include is linked' if ok else 'includes not linked')
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main())
