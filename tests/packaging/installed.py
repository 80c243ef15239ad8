"""What the packaging checks share: the names the program installs under,
and running it without a display."""

import gzip
import os
import struct
import subprocess

APP_ID = "com.example.quillmont"
DESKTOP_ENTRY = f"share/applications/{APP_ID}.desktop"
METAINFO = f"share/metainfo/{APP_ID}.metainfo.xml"
ICONS = {
    f"share/icons/hicolor/scalable/apps/{APP_ID}.svg": None,
    f"share/icons/hicolor/48x48/apps/{APP_ID}.png": (48, 48),
    f"share/icons/hicolor/256x256/apps/{APP_ID}.png": (256, 256),
}
MANPAGE = "share/man/man1/quillmont.1.gz"
DOCS = ("share/doc/quillmont/copyright", "share/doc/quillmont/changelog.gz")


def without_display(**extra):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(extra)
    return env


def run(program, *words, **extra_env):
    return subprocess.run([program, *words], capture_output=True, text=True, env=without_display(**extra_env),
                          timeout=60)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is no PNG"
    return struct.unpack(">II", head[16:24])


def desktop_entry(path):
    entry = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            key, sep, value = line.rstrip("\n").partition("=")
            if sep:
                entry[key] = value
    return entry


def changelog_version(path):
    with gzip.open(path, "rt", encoding="utf-8") as f:
        first = f.readline()
    return first.split("(", 1)[1].split(")", 1)[0]
