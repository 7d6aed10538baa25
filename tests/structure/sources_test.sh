#!/usr/bin/env bash
# The build's source lists and the system folders: every .cpp of the program, its tests and its
# benchmark is named in a CMakeLists.txt (sources are listed by name, so a new file must be
# added there), and no POSIX or Windows header appears in the program's code outside the
# system folders (platform/posix/, platform/windows/, ui/os/linux/, ui/os/windows/).
set -u
cd "$(dirname "$0")/../.."
status=0

lists=$(cat CMakeLists.txt tests/CMakeLists.txt tests/*/CMakeLists.txt bench/CMakeLists.txt)
while read -r file; do
    name=${file##*/}
    dir=${file%/*}
    # Named as written in the list of its folder's CMakeLists.txt or a parent's, the system
    # folder as ${SYSTEM_FOLDER} or ${UI_SYSTEM_FOLDER}.
    generic=$(echo "$file" | sed -E 's#/os/(linux|windows)/#/os/${UI_SYSTEM_FOLDER}/#; t; s#/(posix|windows)/#/${SYSTEM_FOLDER}/#')
    found=0
    for candidate in "$file" "$generic" "${file#tests/}" "${generic#tests/}" "${file#bench/}" \
        "${generic#bench/}" "${file#tests/*/}"; do
        if grep -qF -- "$candidate" <<<"$lists"; then found=1; break; fi
    done
    if [ $found = 0 ]; then
        echo "not in any CMakeLists.txt: $file"
        status=1
    fi
done < <(find app roster editing tools export links platform ui tests/unit tests/scenario \
    tests/real tests/pdf tests/workbook bench -name '*.cpp' | sort)

system_headers='unistd|fcntl|pwd|dirent|signal|spawn|poll|termios|dlfcn|sys/[a-z]+|windows|imm|shlobj|shellapi|psapi|io|direct'
hits=$(grep -rnE "^#include <($system_headers)\.h>" app roster editing tools export links platform ui \
    --include='*.cpp' --include='*.h' |
    grep -vE '^(platform/(posix|windows)|ui/os/(linux|windows))/')
if [ -n "$hits" ]; then
    echo "system headers outside the system folders:"
    echo "$hits"
    status=1
fi
[ $status = 0 ] && echo "sources: every file listed; system headers only in the system folders"
exit $status
