#!/usr/bin/env bash
# Fails when the main window's folder and the secondary windows' folder know
# each other, or when what the windows share knows one of them:
# - no file of ui/main includes a header of ui/forms, and none of ui/forms
#   one of ui/main;
# - no library of ui/main links a library of ui/forms, nor the other way;
# - ui/common includes no header of either folder, links none of their
#   libraries and names none of their classes;
# - no window of either folder has a widget or action pointer in a public
#   section: its controls are its own.
#
#   window_folders_apart.sh SOURCE_DIR
set -euo pipefail
source_dir=${1:?usage: window_folders_apart.sh SOURCE_DIR}
cd "$source_dir"
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

# The libraries a folder's CMake files define.
libraries_of() {
  find "$1" -name CMakeLists.txt -exec sed -n 's/^[[:space:]]*add_library(\([A-Za-z0-9_]*\).*/\1/p' {} +
}

# Every name in the link lines of a folder's CMakeLists.txt, one a line
# (a link line may run over several lines, up to its closing bracket).
linked_by() {
  awk '/target_link_libraries\(/ { open = 1 }
       open { line = $0; sub(/#.*/, "", line); print line; if (line ~ /\)/) open = 0 }' \
      $(find "$1" -name CMakeLists.txt) |
    sed 's/target_link_libraries(//; s/)//g' | tr -s ' \t' '\n\n' | sed '/^$/d'
}

# The sources of a folder and its subfolders.
sources_of() {
  find "$1" -name '*.h' -o -name '*.cpp'
}

# The classes a folder's headers define.
classes_of() {
  find "$1" -name '*.h' -exec grep -hoE '^(class|struct) [A-Za-z_][A-Za-z0-9_]*( final)? *(:|\{)' {} + |
    awk '{ print $2 }' | sort -u
}

includes_of() {
  sources_of "$1" | xargs grep -HnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]$2/" || true
}

for pair in "ui/main ui/forms" "ui/forms ui/main" "ui/common ui/main" "ui/common ui/forms"; do
  read -r from to <<<"$pair"
  hits=$(includes_of "$from" "$to")
  [ -z "$hits" ] || fail "$from includes $to:"$'\n'"$hits"
  for library in $(libraries_of "$to"); do
    if linked_by "$from" | grep -qxF "$library"; then
      fail "$from links $library of $to"
    fi
  done
done

for folder in ui/main ui/forms; do
  for class in $(classes_of "$folder"); do
    if hits=$( (sources_of ui/common; find ui/common -name CMakeLists.txt) | xargs grep -HnwF "$class"); then
      fail "ui/common names $class of $folder:"$'\n'"$hits"
    fi
  done
done

# A data member that points to a Qt object (QLabel* sideALabel = nullptr;)
# in the public section of a class.
public_pointers() {
  find "$1" -name '*.h' -exec awk '
    /^(class|struct) [A-Za-z_]/ && !/;[[:space:]]*$/ { depth = 1; section = ($1 == "struct") ? "public" : "private"; next }
    depth && /^};/ { depth = 0; next }
    depth && /^(public|protected|private)( slots)?:/ { section = $1; sub(/:.*/, "", section); next }
    depth && /^signals:/ { section = "signals"; next }
    depth && section == "public" && /^    [A-Z][A-Za-z0-9_:<>]*\*[[:space:]]+[a-z][A-Za-z0-9_]*[[:space:]]*(=[^;]*)?;/ {
      print FILENAME ":" FNR ":" $0
    }' {} +
}

for folder in ui/main ui/forms; do
  hits=$(public_pointers "$folder")
  [ -z "$hits" ] || fail "a window of $folder shows a control in a public section:"$'\n'"$hits"
done

[ "$failed" -eq 0 ] || exit 1
echo "ok: ui/main and ui/forms know each other not, ui/common knows neither, and no window shows its controls"
