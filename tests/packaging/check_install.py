"""cmake --install puts the program, its desktop entry, icons, AppStream data,
manual page and documents where a Linux desktop looks for them."""

import gzip
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

from installed import (APP_ID, DESKTOP_ENTRY, DOCS, ICONS, MANPAGE, METAINFO, changelog_version, desktop_entry,
                       png_size, run)


def main(build):
    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)

    with tempfile.TemporaryDirectory() as prefix:
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
        at = lambda path: os.path.join(prefix, path)

        program = at("bin/quillmont")
        check(os.access(program, os.X_OK), "bin/quillmont is not an executable")
        version = run(program, "--version").stdout
        check(version.startswith("quillmont (Quillmont Calculator) "), f"--version printed {version!r}")
        version = version.split()[-1]

        entry = desktop_entry(at(DESKTOP_ENTRY))
        check(entry.get("Icon") == APP_ID, f"the desktop entry's icon is {entry.get('Icon')!r}")
        check(entry.get("Exec", "").split()[0] == "quillmont", f"the desktop entry runs {entry.get('Exec')!r}")
        for path, size in ICONS.items():
            check(os.path.isfile(at(path)), f"{path} is missing")
            if size and os.path.isfile(at(path)):
                check(png_size(at(path)) == size, f"{path} is {png_size(at(path))}, not {size}")

        component = ET.parse(at(METAINFO)).getroot()
        check(component.findtext("id") == APP_ID, "the AppStream id differs from the desktop entry's")
        check(component.findtext("launchable") == f"{APP_ID}.desktop", "AppStream launches another entry")
        check(component.findtext("screenshots/screenshot/image", "").startswith("https://"), "no screenshot")
        check(component.find("description/p") is not None, "no description")
        newest = component.find("releases/release")
        check(newest is not None and newest.get("version") == version,
              f"the newest AppStream release is not {version}")

        with gzip.open(at(MANPAGE), "rt") as f:
            check(".SH NAME" in f.read(), "the manual page has no NAME section")
        for path in DOCS:
            check(os.path.isfile(at(path)), f"{path} is missing")
        check(changelog_version(at(DOCS[1])) == version, f"the changelog's newest entry is not {version}")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
