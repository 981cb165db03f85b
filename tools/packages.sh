# Debian packages that the build and the tests need (sourced by the tools).
BUILD_PACKAGES=(g++ cmake make googletest libbenchmark-dev qt6-base-dev libxcb1-dev fonts-liberation xvfb openbox x11-utils)
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64)
