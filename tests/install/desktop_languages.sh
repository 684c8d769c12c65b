#!/usr/bin/env bash
# The desktop entry and the AppStream metadata speak English and Russian:
# every name, generic name, comment and keyword list of the entry, and the
# name, summary and every paragraph and item of the description of the
# metadata, stand in English (no Cyrillic letter) with a Russian twin (in
# Cyrillic).
#
#   desktop_languages.sh DESKTOP_ENTRY METAINFO
set -euo pipefail
python3 - "$1" "$2" <<'PY'
import re, sys
import xml.etree.ElementTree as ET
desktop, metainfo = sys.argv[1], sys.argv[2]
cyrillic = re.compile('[\u0400-\u04ff]')
faults = []

entry = {}
for line in open(desktop, encoding='utf-8'):
    if '=' in line and not line.startswith('#'):
        key, value = line.rstrip('\n').split('=', 1)
        entry[key] = value
for key in ('Name', 'GenericName', 'Comment', 'Keywords'):
    english, russian = entry.get(key), entry.get(f'{key}[ru]')
    if not english or cyrillic.search(english):
        faults.append(f'{desktop}: {key} is not in English: {english!r}')
    if not russian or not cyrillic.search(russian):
        faults.append(f'{desktop}: {key}[ru] is not in Russian: {russian!r}')

LANG = '{http://www.w3.org/XML/1998/namespace}lang'
root = ET.parse(metainfo).getroot()
def check(elements, what):
    english = [e for e in elements if e.get(LANG) is None]
    russian = [e for e in elements if e.get(LANG) == 'ru']
    if not english or len(english) != len(russian):
        faults.append(f'{metainfo}: {what}: {len(english)} in English, {len(russian)} in Russian')
    for e in english:
        if cyrillic.search(''.join(e.itertext())):
            faults.append(f'{metainfo}: {what} in English has Cyrillic: {"".join(e.itertext()).strip()!r}')
    for e in russian:
        if not cyrillic.search(''.join(e.itertext())):
            faults.append(f'{metainfo}: {what} in Russian is not: {"".join(e.itertext()).strip()!r}')
for tag in ('name', 'summary', 'developer_name'):
    check(root.findall(tag), tag)
description = root.find('description')
check(description.findall('p'), 'description paragraph')
check(description.findall('ul/li'), 'description item')

for fault in faults:
    print(fault, file=sys.stderr)
if faults:
    sys.exit(1)
print('ok: both languages')
PY
