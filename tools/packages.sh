# Debian packages that the build and the tests need (sourced by the tools).
BUILD_PACKAGES=(g++ cmake make googletest libbenchmark-dev qt6-base-dev fonts-liberation)
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64)
BENCH_PACKAGES=(xvfb openbox x11-utils xdotool libx11-dev)
