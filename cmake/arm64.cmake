# Builds for a phone's 64-bit ARM processor on a Debian desk, from the :arm64 packages that sit beside the host's.
# The binaries run under qemu-user, so that ctest and the packer work as in a host build.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER clang++-16)
set(CMAKE_CXX_COMPILER_TARGET aarch64-linux-gnu)

# Debian's multiarch layout: the target's libraries and their pkg-config files live in their own folder under /usr,
# and the headers that differ by processor in one under /usr/include, which the compiler finds by the target.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# flatc, mold and ccache are the host's own: find_program looks in the host's folders. The host's system linker
# knows only its own processor, so even the compiler's first check links with mold.
set(CMAKE_EXE_LINKER_FLAGS_INIT -fuse-ld=mold)
find_program(FARLAND_EMULATOR qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${FARLAND_EMULATOR})
