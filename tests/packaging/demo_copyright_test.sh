#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# demo_copyright_test.sh SCRIPT: scripts/demo-copyright.sh on small Debian
# packages made here, each with a copyright file of its own.
set -eu
script="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# deb NAME COPYRIGHT: a package NAME whose copyright file holds COPYRIGHT.
deb() {
    root="$work/$1"
    mkdir -p "$root/DEBIAN" "$root/usr/share/doc/$1"
    printf 'Package: %s\nVersion: 1.0-1\nSource: %s-src\nArchitecture: all\nMaintainer: A <a@b.org>\nDescription: test\n' \
        "$1" "$1" > "$root/DEBIAN/control"
    printf '%s\n' "$2" > "$root/usr/share/doc/$1/copyright"
    dpkg-deb -b "$root" "$work/$1.deb" >/dev/null
}

# expect NAME PATTERN...: the output for package NAME has each line.
expect() {
    name="$1"
    shift
    if ! "$script" "$work/$name.deb" > "$work/$name.out" 2> "$work/$name.err"; then
        echo "FAIL $name: $(cat "$work/$name.err")"
        failures=$((failures + 1))
        return
    fi
    for line in "$@"; do
        if ! grep -qxF -- "$line" "$work/$name.out"; then
            echo "FAIL $name: no line \"$line\" in:"
            cat "$work/$name.out"
            failures=$((failures + 1))
        fi
    done
}

# refused NAME: the script fails for package NAME and says why.
refused() {
    if "$script" "$work/$1.deb" > /dev/null 2> "$work/$1.err" || [ ! -s "$work/$1.err" ]; then
        echo "FAIL $1: accepted, or refused without a reason"
        failures=$((failures + 1))
    fi
}

header='Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: stamps
Source: https://stamps.example.org/'

# Several holders on continuation lines; the licence by name, its text in a
# paragraph of its own that allows later versions.
deb later "$header

Files: *
Copyright: 2002-2022 One <one@example.org>
           2010 Two <two@example.org>
License: GPL-2

Files: debian/*
Copyright: 2020 Packager <p@example.org>
License: GPL-2

License: GPL-2
 This is free software; either version 2 of the License, or
 (at your option) any later version."
expect later "Copyright: 2002-2022 One <one@example.org>" \
    "           2010 Two <two@example.org>" "License: GPL-2+" \
    " (https://stamps.example.org/), taken from the Debian package later 1.0-1" \
    " (at your option) any later version."
grep -q "Packager" "$work/later.out" &&
    { echo "FAIL later: the Debian packaging's holder came through"; failures=$((failures + 1)); }

# A licence that allows no later version keeps its name.
deb only "$header

Files: *
Copyright: 2002 One <one@example.org>
License: GPL-2
 This is free software under version 2 of the License only."
expect only "License: GPL-2" " This is free software under version 2 of the License only."

# No paragraph for all files, or a licence without its text: no copyright
# paragraph that would claim what the package does not say.
deb nofiles "$header

Files: debian/*
Copyright: 2020 Packager <p@example.org>
License: GPL-2"
refused nofiles
deb notext "$header

Files: *
Copyright: 2002 One <one@example.org>
License: CC-BY-4.0"
refused notext

if [ "$failures" -gt 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "demo copyright: all cases pass"
