# Debian packages that the build and the tests need (sourced by the tools).
BUILD_PACKAGES=(g++ cmake make googletest libbenchmark-dev qt6-base-dev libxcb1-dev fonts-liberation gettext)
# The program tested from outside: a real X server and window managers
# (openbox, and metacity, which reads the hints openbox ignores), the tools
# that act and look through it, and a headless Wayland compositor.
TEST_PACKAGES=(xvfb openbox metacity xdotool x11-utils imagemagick weston qt6-wayland fonts-noto-cjk)
# Making the Debian package and checking it and what it installs.
PACKAGE_PACKAGES=(dpkg-dev file lintian desktop-file-utils appstream)
# The Windows cross build, its installer, and the tests under Wine.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 nsis)
BENCH_PACKAGES=(xvfb openbox x11-utils xdotool libx11-dev)
