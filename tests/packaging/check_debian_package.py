"""The Debian package: built with CPack, its dependencies found by
dpkg-shlibdeps, installed into a scratch root with dpkg -x, the installed
program run from there, and lintian finding no error or warning."""

import glob
import os
import shlex
import subprocess
import sys
import tempfile
import time

from installed import DESKTOP_ENTRY, desktop_entry, run

# Each command the installed program runs without a display in a scratch
# folder ({scratch} in its words), with the beginning of what it must print
# and, where it writes a PDF file, the file's name and lines that pdftotext
# must read from it, blanks collapsed.
RUNS = [
    (["--version"], "quillmont (Quillmont Calculator) ", None),
    (["days", "01/31/2023", "03/01/2023"], "365 Day Calendar: 29 days\n360 Day Calendar: 30 days\n", None),
    # The report of the worked example of the defaults.
    (["schedule", "--first", "01/15/2024", "--out", "{scratch}/schedule.pdf", "--data-dir", "{scratch}"], "",
     ("schedule.pdf", ["Loan Amount: $100,000.00 Rate: 12.000% Term: 60 months Amortized Payment: $2,224.44",
                       "1 01/15/2024 2,224.44 1,000.00 1,224.44 98,775.56",
                       "Grand Total: 133,466.40 33,466.83 99,999.57 0.43"])),
]


def pdf_lines(path):
    """The lines pdftotext reads from a PDF file, blanks collapsed."""
    result = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True)
    return [" ".join(line.split()) for line in result.stdout.splitlines()]


def started_from_the_menu(root, scratch):
    """Starts the windows as the desktop entry does; the user's data folder
    appears and the program keeps running until it is stopped."""
    words = shlex.split(desktop_entry(os.path.join(root, "usr", DESKTOP_ENTRY))["Exec"])
    home = os.path.join(scratch, "home")
    data_home = os.path.join(home, ".local/share")
    os.makedirs(home)
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=data_home, QT_QPA_PLATFORM="offscreen")
    program = subprocess.Popen([os.path.join(root, "usr/bin", words[0]), *words[1:]], cwd=home, env=env,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        deadline = time.monotonic() + 20
        while not os.path.isdir(os.path.join(data_home, "quillmont")) and time.monotonic() < deadline:
            if program.poll() is not None:
                return f"the program started from the menu ended with status {program.returncode}"
            time.sleep(0.1)
        time.sleep(1)
        if program.poll() is not None:
            return f"the program started from the menu ended with status {program.returncode}"
        if not os.path.isdir(os.path.join(data_home, "quillmont")):
            return "the program started from the menu made no data folder"
        return None
    finally:
        program.terminate()
        output = program.communicate(timeout=20)[0]
        if output:
            print(output)


def main(build):
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run(["cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", scratch],
                       check=True, stdout=subprocess.DEVNULL)
        (package,) = glob.glob(os.path.join(scratch, "*.deb"))

        depends = subprocess.run(["dpkg-deb", "--field", package, "Depends"], capture_output=True, text=True,
                                 check=True).stdout
        for library in ("libc6", "libqt6widgets6", "libqt6printsupport6"):
            if library not in depends:
                failures.append(f"Depends names no {library}: {depends.strip()}")

        root = os.path.join(scratch, "root")
        subprocess.run(["dpkg", "-x", package, root], check=True)
        program = os.path.join(root, "usr/bin/quillmont")
        for words, printed, written in RUNS:
            words = [word.format(scratch=scratch) for word in words]
            result = run(program, *words)
            if result.returncode != 0 or not result.stdout.startswith(printed) or result.stderr:
                failures.append(f"quillmont {' '.join(words)}: status {result.returncode}, printed "
                                f"{result.stdout!r}, {result.stderr!r}")
            if written:
                name, lines = written
                found = pdf_lines(os.path.join(scratch, name)) if os.path.exists(os.path.join(scratch, name)) else []
                for line in lines:
                    if line not in found:
                        failures.append(f"quillmont {' '.join(words)}: {name} does not read {line!r}")
        failure = started_from_the_menu(root, scratch)
        if failure:
            failures.append(failure)

        lintian = subprocess.run(["lintian", "--fail-on", "error,warning", "--tag-display-limit", "0",
                                  "--display-info", package], capture_output=True, text=True)
        print(lintian.stdout, end="")
        if lintian.returncode != 0:
            failures.append("lintian found errors or warnings")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
