# Debian packages that the build and the tests need (sourced by the tools):
# po4a makes the translated manual pages from po/man/.
BUILD_PACKAGES=(g++ cmake make pkgconf googletest libbenchmark-dev qt6-base-dev libxcb1-dev fonts-liberation gettext po4a)
# The program tested from outside: a real X server and window managers
# (openbox, and metacity, which reads the hints openbox ignores), the tools
# that act and look through it, a headless Wayland compositor, and a D-Bus
# session with the accessibility bus, through which a screen reader hears
# the program, and the library a screen reader (Orca) reads it with; Qt's
# own translations, which the program loads beside its catalogs; the faces
# that draw Chinese, Japanese and Korean (Noto CJK) and Arabic and Hebrew
# (DejaVu Sans), whose texts the fit tests measure; man, which formats every
# manual page to find its faults; strace, which makes system calls fail for
# the tests of faults at start.
TEST_PACKAGES=(xvfb openbox metacity xdotool x11-utils imagemagick weston qt6-wayland fonts-noto-cjk fonts-dejavu-core dbus-daemon at-spi2-core python3-pyatspi qt6-translations-l10n man-db strace)
# Building the Debian package (its build dependencies come from
# debian/control), checking it and what it installs, and building it again
# elsewhere to compare.
PACKAGE_PACKAGES=(dpkg-dev debhelper git lintian devscripts desktop-file-utils appstream)
REPRODUCIBLE_PACKAGES=(faketime tzdata)
# The Windows cross build, its installers (NSIS, and msitools' wixl for the
# MSI), and the tests under Wine (unzip and python3 look into the zip and
# the installers' version resources).
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 nsis msitools unzip python3)
# The benchmark: its own X server and manager, its watcher (Xlib), and
# python3 for the proxy that counts X requests.
BENCH_PACKAGES=(xvfb openbox x11-utils xdotool libx11-dev python3)
