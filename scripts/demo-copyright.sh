#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# demo-copyright.sh DEB: the copyright paragraphs for the demo's photos, read
# from the copyright file that the Debian package DEB itself ships: who holds
# the copyright of its files, under which licence, and where they come from.
# Prints a "Copyright:" field onwards (the caller adds "Files:"), then the
# licence's own paragraph.
set -eu
deb="$1"
package="$(dpkg-deb -f "$deb" Package)"
version="$(dpkg-deb -f "$deb" Version)"
source="$(dpkg-deb -f "$deb" Source)"
[ -n "$source" ] || source="$package"

dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/doc/$package/copyright" |
    awk -v package="$package" -v version="$version" -v srcpkg="$source" '
    # Splits the file into paragraphs of fields; continuation lines stay with
    # their field, as DEP-5 writes them.
    function flush() {
        if (n == 0) return
        count++
        for (k in f) field[count, k] = f[k]
        delete f
        n = 0
    }
    /^[ \t]*$/ { flush(); name = ""; next }
    /^[ \t]/ { if (name != "") f[name] = f[name] "\n" $0; next }
    {
        name = $0; sub(/:.*/, "", name)
        value = $0; sub(/^[^:]*:[ \t]*/, "", value)
        f[name] = value; n++
    }
    END {
        flush()
        for (i = 1; i <= count; i++) {
            if ((i, "Upstream-Name") in field) upstream = field[i, "Upstream-Name"]
            if ((i, "Source") in field && !((i, "Files") in field)) origin = field[i, "Source"]
            if ((i, "Files") in field && field[i, "Files"] == "*") {
                holders = field[i, "Copyright"]
                licence = field[i, "License"]
            }
        }
        if (holders == "" || licence == "") {
            print "demo-copyright.sh: no \"Files: *\" paragraph with Copyright and License in the copyright file of " package > "/dev/stderr"
            exit 1
        }
        # A licence given by name alone has its text in a paragraph of its own.
        text = ""
        split(licence, lines, "\n")
        short = lines[1]
        if (index(licence, "\n") > 0) text = substr(licence, index(licence, "\n") + 1)
        for (i = 1; i <= count; i++)
            if (!((i, "Files") in field) && (i, "License") in field) {
                split(field[i, "License"], lines, "\n")
                if (lines[1] == short) text = substr(field[i, "License"], length(short) + 2)
            }
        if (text == "") {
            print "demo-copyright.sh: the licence " short " has no text in the copyright file of " package > "/dev/stderr"
            exit 1
        }
        # Debian names a licence that allows any later version with a "+".
        named = short
        if (named !~ /\+$/ && text ~ /any later version/) named = named "+"

        print "Copyright: " holders
        print "License: " named
        print "Comment: The photos of the demo catalogue are stamps of " upstream
        print " (" origin "), taken from the Debian package " package " " version
        print " (source package " srcpkg "), larger ones fitted to 400 x 400 pixels. Their"
        print " copyright holders and licence are those that the copyright file of"
        print " that package states."
        print ""
        print "License: " named
        print text
    }'
