#!/usr/bin/python3
"""Checks the package's copyright file against LICENSE and prints the licence
it gives every file.

    check-copyright.py COPYRIGHT LICENSE

The file must parse, strictly, as a machine-readable copyright file (DEP-5):
a header naming the format, a Files paragraph for every file ("*"), and
each licence it names given in full, once. The paragraph for "*" must
name LICENSE's holders and year, and its licence text must be LICENSE's
(what follows the copyright line), line for line. Prints that licence's
short name (as the metainfo's project_license must give it).
"""

import sys

from debian import copyright as dep5

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


def fail(message):
    print(f"check-copyright: {message}", file=sys.stderr)
    sys.exit(1)


def licence_of_license_file(path):
    """(holders, text) of LICENSE: its "Copyright (c) " line and the text after it."""
    with open(path, encoding="utf-8") as file:
        lines = file.read().splitlines()
    marker = "Copyright (c) "
    at = next((i for i, line in enumerate(lines) if line.startswith(marker)), None)
    if at is None:
        fail(f"{path}: no line starting {marker!r}")
    text = lines[at + 1 :]
    while text and not text[0]:
        text.pop(0)
    return lines[at][len(marker) :], text


def main():
    copyright_path, license_path = sys.argv[1:]
    holders, licence_text = licence_of_license_file(license_path)
    try:
        with open(copyright_path, encoding="utf-8") as file:
            parsed = dep5.Copyright(file, strict=True)
    except (dep5.NotMachineReadableError, dep5.MachineReadableFormatError, ValueError) as error:
        fail(f"{copyright_path} is not a machine-readable copyright file: {error}")

    # The parser only warns about a format it does not know.
    if parsed.header.format != FORMAT:
        fail(f"Format: {parsed.header.format}, not {FORMAT}")
    if not parsed.header.upstream_name:
        fail("no Upstream-Name")
    every_file = [p for p in parsed.all_files_paragraphs() if p.files == ("*",)]
    if len(every_file) != 1:
        fail("no single Files paragraph for *")
    paragraph = every_file[0]
    if paragraph.copyright != holders:
        fail(f"Copyright: {paragraph.copyright!r}, LICENSE says {holders!r}")

    # Each licence a Files paragraph names, in full exactly once (there or
    # in a paragraph of its own).
    given = {}
    for standalone in parsed.all_license_paragraphs():
        name = standalone.license.synopsis
        if name in given:
            fail(f"License: {name} given twice")
        given[name] = standalone.license.text
    for files in parsed.all_files_paragraphs():
        name = files.license.synopsis
        if files.license.text:
            if name in given:
                fail(f"License: {name} given twice")
            given[name] = files.license.text
        elif name not in given:
            fail(f"License: {name} (for {' '.join(files.files)}) has no text")

    name = paragraph.license.synopsis
    if given[name].splitlines() != licence_text:
        fail(f"the text of License: {name} is not LICENSE's")
    print(name)


if __name__ == "__main__":
    main()
