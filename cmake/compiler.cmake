# Language options, the compiler cache and the precompiled headers.

option(FARLAND_DEVELOPMENT "Debug logging, developer commands and tools" OFF)

# Results must not depend on the processor: a phone's ARM and a desk's x86 have to agree.
set(FARLAND_LANGUAGE_OPTIONS -std=c++20 -fsigned-char -fwrapv -ffp-contract=off -fPIE -pthread
                             -DGLM_FORCE_CTOR_INIT -DGLM_FORCE_LEFT_HANDED -DFMT_SHARED)
add_compile_options(${FARLAND_LANGUAGE_OPTIONS} -Wall -Wextra -Werror -Wno-missing-field-initializers)
add_compile_definitions(FARLAND_DEVELOPMENT=$<BOOL:${FARLAND_DEVELOPMENT}>)
add_link_options(-fuse-ld=mold -pthread)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Compiles `headers` (library headers only) and stores the result's path in `result`.
# CMake's own precompiled headers embed the checkout's path, so ccache would miss in every other checkout. These live
# in the user's cache folder instead, named after everything that goes into them.
function(farland_precompile result)
  set(text "")
  foreach(header IN LISTS ARGN)
    file(READ ${header} content)
    string(APPEND text "${content}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
  endforeach()
  separate_arguments(options UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
  list(APPEND options ${FARLAND_LANGUAGE_OPTIONS})
  # A cross build's objects are compiled for its target, and a header compiled for another is refused.
  if(CMAKE_CXX_COMPILER_TARGET)
    list(PREPEND options --target=${CMAKE_CXX_COMPILER_TARGET})
  endif()
  string(SHA1 key "${CMAKE_CXX_COMPILER_VERSION} ${options} ${text}")

  if(DEFINED ENV{XDG_CACHE_HOME})
    set(folder $ENV{XDG_CACHE_HOME}/farland/${key})
  elseif(DEFINED ENV{HOME})
    set(folder $ENV{HOME}/.cache/farland/${key})
  else()
    set(folder ${PROJECT_BINARY_DIR}/precompiled/${key})
  endif()
  file(LOCK ${folder} DIRECTORY GUARD FUNCTION)

  # Fails when the file is missing, or when a package has changed one of its headers. The compiler looks at a header's
  # size and time only when something includes it, so the check includes them all again.
  set(stale 1)
  if(EXISTS ${folder}/libraries.h)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${options} -include-pch ${folder}/libraries.pch -fsyntax-only
                            -x c++ ${folder}/libraries.h RESULT_VARIABLE stale OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(stale)
    file(WRITE ${folder}/libraries.h "${text}")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${options} -fpch-instantiate-templates -x c++-header libraries.h -o libraries.pch
                    WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
  endif()
  set(${result} ${folder}/libraries.pch PARENT_SCOPE)
endfunction()

farland_precompile(FARLAND_PCH ${CMAKE_CURRENT_LIST_DIR}/precompiled.h)
farland_precompile(FARLAND_TEST_PCH ${CMAKE_CURRENT_LIST_DIR}/precompiled.h ${CMAKE_CURRENT_LIST_DIR}/precompiled_test.h)
