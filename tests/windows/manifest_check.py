#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
"""Checks the application manifest of tavimo.exe.

    manifest_check.py FILE.res   the manifest resource (RT_MANIFEST 1) of a
                                 compiled resource file
    manifest_check.py -          a manifest's text on standard input (as the
                                 window probe reads it from the program)

It must ask for the user's rights (asInvoker, no UI access), version 6 of the
common controls and per-monitor DPI awareness (PerMonitorV2, with true/pm for
Windows before 10 1607), and declare Windows 10; prints what is wrong.
"""
import struct
import sys
import xml.etree.ElementTree as ET

RT_MANIFEST = 24

ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPAT = "{urn:schemas-microsoft-com:compatibility.v1}"
SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"


def name_or_id(data, offset):
    """A type or name field of a resource header: an ordinal or a string."""
    (first,) = struct.unpack_from("<H", data, offset)
    if first == 0xFFFF:
        (ordinal,) = struct.unpack_from("<H", data, offset + 2)
        return ordinal, offset + 4
    end = offset
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[offset:end].decode("utf-16-le"), end + 2


def resources(data):
    """(type, name, bytes) of each entry of a .res file."""
    offset = 0
    while offset + 8 <= len(data):
        size, header = struct.unpack_from("<II", data, offset)
        kind, after = name_or_id(data, offset + 8)
        name, _ = name_or_id(data, after)
        start = offset + header
        yield kind, name, data[start:start + size]
        offset = (start + size + 3) & ~3


def manifest_problems(text):
    try:
        root = ET.fromstring(text)
    except ET.ParseError as error:
        return [f"not well-formed XML: {error}"]
    problems = []
    if root.tag != ASM_V1 + "assembly" or root.get("manifestVersion") != "1.0":
        problems.append("the root is not an assembly of manifest version 1.0")
    levels = root.findall(f"{ASM_V3}trustInfo/{ASM_V3}security/{ASM_V3}requestedPrivileges/"
                          f"{ASM_V3}requestedExecutionLevel")
    if [(level.get("level"), level.get("uiAccess")) for level in levels] != [("asInvoker", "false")]:
        problems.append("the execution level is not asInvoker without UI access")
    controls = [identity for identity in root.iter(ASM_V1 + "assemblyIdentity")
                if identity.get("name") == "Microsoft.Windows.Common-Controls"]
    if not any(c.get("version") == "6.0.0.0" and c.get("publicKeyToken") == "6595b64144ccf1df"
               and c.get("type") == "win32" for c in controls):
        problems.append("no dependency on version 6.0.0.0 of the common controls")
    settings = root.find(f"{ASM_V3}application/{ASM_V3}windowsSettings")
    awareness = settings.findtext(SETTINGS_2016 + "dpiAwareness") if settings is not None else None
    aware = settings.findtext(SETTINGS_2005 + "dpiAware") if settings is not None else None
    if awareness is None or awareness.split(",")[0].strip() != "PerMonitorV2":
        problems.append(f"the DPI awareness is {awareness!r}, not PerMonitorV2 first")
    if aware is None or aware.strip().lower() != "true/pm":
        problems.append(f"dpiAware is {aware!r}, not true/pm")
    systems = [os.get("Id") for os in root.iter(COMPAT + "supportedOS")]
    if WINDOWS_10 not in systems:
        problems.append("Windows 10 is not among the supported systems")
    return problems


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    if sys.argv[1] == "-":
        text = sys.stdin.buffer.read()
    else:
        with open(sys.argv[1], "rb") as file:
            found = [body for kind, name, body in resources(file.read()) if kind == RT_MANIFEST]
        if len(found) != 1:
            print(f"{len(found)} manifest resources instead of one", file=sys.stderr)
            return 1
        text = found[0]
    problems = manifest_problems(text)
    for problem in problems:
        print("manifest: " + problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
