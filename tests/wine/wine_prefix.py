"""Wine prefixes for the tests: a template made once per run for each
Windows version, and a copy of it for each test.

  wine_prefix.py template FOLDER VERSION   makes the tests' template (win98, win10)

A copy shares the template's files through hard links, except the registry,
which the Wine server rewrites while it runs: a prefix is some 600 MB, and
Wine writes nothing else of it in place.
"""
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile

# What `ver` prints at each version, to know the setting took.
VERSIONS = {"win98": "4.10", "win10": "10.0"}
# The versions that have no themes: Wine's own theme is off for them, and
# the colours are Windows' standard scheme, as Windows 98 draws windows.
CLASSIC = {"win98"}
STANDARD_COLOURS = {
    "ActiveBorder": "192 192 192", "ActiveTitle": "0 0 128", "AppWorkSpace": "128 128 128",
    "Background": "0 128 128", "ButtonAlternateFace": "180 180 180", "ButtonDkShadow": "0 0 0",
    "ButtonFace": "192 192 192", "ButtonHilight": "255 255 255", "ButtonLight": "192 192 192",
    "ButtonShadow": "128 128 128", "ButtonText": "0 0 0", "GradientActiveTitle": "16 132 208",
    "GradientInactiveTitle": "192 192 192", "GrayText": "128 128 128", "Hilight": "0 0 128",
    "HilightText": "255 255 255", "HotTrackingColor": "0 0 255", "InactiveBorder": "192 192 192",
    "InactiveTitle": "128 128 128", "InactiveTitleText": "192 192 192", "InfoText": "0 0 0",
    "InfoWindow": "255 255 225", "Menu": "192 192 192", "MenuBar": "192 192 192", "MenuHilight": "0 0 128",
    "MenuText": "0 0 0", "Scrollbar": "192 192 192", "TitleText": "255 255 255", "Window": "255 255 255",
    "WindowFrame": "0 0 0", "WindowText": "0 0 0"}
# Wine's own fonts (Debian's fonts-wine), which a new prefix does not see:
# MS Sans Serif, Tahoma, Marlett (the caption's buttons) and the rest.
WINE_FONTS = "/usr/share/wine/fonts"
REGISTRY = ("system.reg", "user.reg", "userdef.reg")
# A double-click's two clicks may lie this far apart, four times Windows'
# default: on a loaded machine the two can reach the program late.
DOUBLE_CLICK_SECONDS = 2.0


def wine_environment(prefix, temporary):
    """Variables that keep a Wine process to this prefix, its server in the
    folder `temporary` (Debian's Wine puts it in TMPDIR), and what it links
    or writes in the user's home inside that folder too: a home of its own,
    and no menu entries for the programs of the prefix; and one locale."""
    home = os.path.join(temporary, "home")
    env = {k: v for k, v in os.environ.items() if not k.startswith(("WINE", "XDG_", "LC_", "LANG"))}
    # Wine takes the ANSI code page from the locale: 1252 (Western) for
    # every caller.
    env.update(LC_ALL="C.UTF-8", WINEPREFIX=prefix, TMPDIR=temporary, WINEDEBUG="-all",
               WINEDLLOVERRIDES="winemenubuilder.exe=d", HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
               XDG_STATE_HOME=os.path.join(home, "state"))
    return env


def run(command, env, cwd=None):
    """(status, standard output) of a Wine command. The output goes through a
    file, not a pipe: the services that a Wine process starts live on and
    would hold a pipe open."""
    with tempfile.TemporaryFile("w+") as out:
        status = subprocess.run(command, env=env, cwd=cwd, stdout=out, stderr=subprocess.DEVNULL).returncode
        out.seek(0)
        return status, out.read()


def wine(env, *arguments):
    status, out = run(["wine", *arguments], env)
    if status != 0:
        sys.exit(f"wine {' '.join(arguments)} ended with {status}")
    return out


def classic_look(env, temporary):
    """No theme, and the standard colours, in one import of the registry."""
    lines = ["REGEDIT4", "", r"[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\ThemeManager]",
             '"ThemeActive"="0"', "", r"[HKEY_CURRENT_USER\Control Panel\Colors]"]
    lines += [f'"{name}"="{value}"' for name, value in STANDARD_COLOURS.items()]
    path = os.path.join(temporary, "classic.reg")
    with open(path, "w", newline="\r\n") as registry:
        registry.write("\n".join(lines) + "\n")
    wine(env, "reg", "import", path)


def windows_fonts(prefix):
    """Wine's fonts in the prefix's Fonts folder, where Windows keeps its
    own: links, which a copy of the prefix keeps."""
    fonts = os.path.join(prefix, "drive_c", "windows", "Fonts")
    for name in sorted(os.listdir(WINE_FONTS)) if os.path.isdir(WINE_FONTS) else []:
        os.symlink(os.path.join(WINE_FONTS, name), os.path.join(fonts, name))


def make_template(folder, version, managed=True):
    """A template at `folder` for Windows `version`, with Wine's fonts, and
    at a version that has no themes the classic look. Its top-level windows
    are `managed`: left to a window manager to place, show and hide, as on a
    desktop, where the bench measures when one is shown; or, for the tests,
    where no manager runs, placed, shown and hidden by Wine itself at once
    (a managed window hidden waits two seconds for a manager to confirm)."""
    if os.path.exists(folder):
        shutil.rmtree(folder)
    prefix, temporary = os.path.join(folder, "prefix"), os.path.join(folder, "tmp")
    os.makedirs(temporary)
    env = wine_environment(prefix, temporary)
    env.pop("DISPLAY", None)
    try:
        # No .NET or HTML engine: nothing here needs them, and their installers
        # would ask for downloads.
        status, _ = run(["wineboot", "-i"], dict(env, WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"))
        if status != 0:
            sys.exit(f"wineboot ended with {status}")
        # Wine draws the caption and the frame itself, as Windows does, so
        # the window has its close box on an X server without a window manager.
        wine(env, "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Decorated", "/d", "N", "/f")
        if not managed:
            wine(env, "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed", "/d", "N", "/f")
        wine(env, "reg", "add", r"HKCU\Control Panel\Mouse", "/v", "DoubleClickSpeed", "/d",
             str(int(DOUBLE_CLICK_SECONDS * 1000)), "/f")
        # The drives a test maps are CD-ROM drives.
        for letter in "de":
            wine(env, "reg", "add", r"HKLM\Software\Wine\Drives", "/v", letter + ":", "/d", "cdrom", "/f")
        wine(env, "winecfg", "-v", version)
        if version in CLASSIC:
            classic_look(env, temporary)
        windows_fonts(prefix)
        shown = wine(env, "cmd", "/c", "ver")
        if VERSIONS[version] not in shown:
            sys.exit(f"the prefix reports {shown.strip()!r}, not Windows {VERSIONS[version]}")
    finally:
        # The server writes the registry out as it is ended.
        subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=env, stderr=subprocess.DEVNULL)
        shutil.rmtree(temporary, ignore_errors=True)
    # Each copy names the folder of its own server.
    with contextlib.suppress(FileNotFoundError):
        os.remove(os.path.join(prefix, "wineserver"))


def copy_template(template, prefix):
    """A prefix of the test's own at `prefix`, from the template's folder."""
    shutil.copytree(os.path.join(template, "prefix"), prefix, symlinks=True, copy_function=os.link)
    for name in REGISTRY:
        path = os.path.join(prefix, name)
        os.remove(path)
        shutil.copyfile(os.path.join(template, "prefix", name), path)


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] != "template" or sys.argv[3] not in VERSIONS:
        sys.exit("usage: wine_prefix.py template FOLDER win98|win10")
    make_template(sys.argv[2], sys.argv[3], managed=False)
