#!/usr/bin/env bash
# The translations are complete: gathering the texts from the sources again
# (as `update_translations` does) finds no text that a .ts file lacks, no
# text left unfinished, and no translation of a text the sources no longer
# have; and no English translation is left in Russian. The engine knows no
# Qt: every Russian text in its sources must stand, whole or as the part of a
# composed message, among the engine's texts the windows translate.
#
#   translations_complete.sh LUPDATE SOURCE_DIR TS_FILE...
set -euo pipefail
lupdate=$1
source_dir=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$@"; do
  copy=$work/$(basename "$ts")
  cp "$ts" "$copy"
  (cd "$source_dir" && "$lupdate" -I "$source_dir" -source-language ru -locations none -no-ui-lines \
      -extensions cpp,h app ui -ts "$copy") > "$work/lupdate.log" 2>&1 || { cat "$work/lupdate.log"; exit 1; }
  if grep -q "Qualifying with unknown\|Ignoring\|Discarding\|Cannot" "$work/lupdate.log"; then
    echo "$ts: lupdate could not read every text:" >&2
    cat "$work/lupdate.log" >&2
    status=1
  fi
  # Every text with its translation, the unfinished and vanished ones named.
  python3 - "$copy" "$ts" <<'PY' || status=1
import re, sys
import xml.etree.ElementTree as ET
copy, ts = sys.argv[1], sys.argv[2]
root = ET.parse(copy).getroot()
language = root.get('language', '')
faults = []
count = 0
for context in root.findall('context'):
    name = context.find('name').text
    for message in context.findall('message'):
        source = message.find('source').text or ''
        translation = message.find('translation')
        kind = translation.get('type')
        count += 1
        if kind == 'unfinished':
            faults.append(f'no translation yet: {name}: {source!r}')
        elif kind in ('vanished', 'obsolete'):
            faults.append(f'the sources no longer have: {name}: {source!r}')
        elif language.startswith('en') and re.search('[\u0400-\u04ff]', translation.text or ''):
            faults.append(f'left in Russian: {name}: {translation.text!r}')
if count == 0:
    faults.append('no texts at all')
for fault in faults:
    print(f'{ts}: {fault}', file=sys.stderr)
print(f'{ts}: {count} texts, {len(faults)} faults')
sys.exit(1 if faults else 0)
PY
done

python3 - "$source_dir" "$1" <<'PY' || status=1
import glob, re, sys
import xml.etree.ElementTree as ET
source_dir, ts = sys.argv[1], sys.argv[2]
listed = [m.find('source').text or '' for c in ET.parse(ts).getroot().findall('context')
          if c.find('name').text == 'velkor::Engine' for m in c.findall('message')]
# The text around the values of a composed message.
pieces = [re.sub(r'%[1-9]', '\0', text) for text in listed]
literal = re.compile(r'"((?:[^"\\]|\\.)*)"')
faults = []
for path in sorted(glob.glob(f'{source_dir}/engine/*.cpp') + glob.glob(f'{source_dir}/engine/*.h')):
    for number, line in enumerate(open(path, encoding='utf-8'), 1):
        code = line.split('//', 1)[0]
        for text in literal.findall(code):
            if not re.search('[\u0400-\u04ff]', text):
                continue
            if not any(text in piece for piece in pieces):
                faults.append(f'{path[len(source_dir) + 1:]}:{number}: the windows do not translate {text!r}')
for fault in faults:
    print(fault, file=sys.stderr)
print(f'the engine: {len(listed)} texts listed, {len(faults)} faults')
sys.exit(1 if faults else 0)
PY
exit $status
