# Language options, the compiler cache and the precompiled headers.

option(FARLAND_DEVELOPMENT "Debug logging, developer commands and tools" OFF)

# Results must not depend on the processor: a phone's ARM and a desk's x86 have to agree.
set(FARLAND_LANGUAGE_OPTIONS -std=c++20 -fsigned-char -fwrapv -ffp-contract=off -fPIE -pthread
                             -DGLM_FORCE_CTOR_INIT -DGLM_FORCE_LEFT_HANDED -DFMT_SHARED)
add_compile_options(${FARLAND_LANGUAGE_OPTIONS} -Wall -Wextra -Werror -Wno-missing-field-initializers)
add_compile_definitions(FARLAND_DEVELOPMENT=$<BOOL:${FARLAND_DEVELOPMENT}>)
add_link_options(-fuse-ld=mold -pthread)
# Every test and tool takes the whole client, so a build of them is many copies of it: linked as fixed-position
# executables with their line tables compressed, each is a third smaller. What ships keeps its position-independence.
if(FARLAND_DEVELOPMENT)
  add_link_options(-no-pie -Wl,--compress-debug-sections=zlib)
endif()
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

include(${CMAKE_CURRENT_LIST_DIR}/precompile.cmake)
farland_precompile(FARLAND_PCH ${CMAKE_CURRENT_LIST_DIR}/precompiled.h)
farland_precompile(FARLAND_TEST_PCH ${CMAKE_CURRENT_LIST_DIR}/precompiled.h ${CMAKE_CURRENT_LIST_DIR}/precompiled_test.h)
