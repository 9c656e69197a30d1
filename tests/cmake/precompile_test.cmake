# cmake -DSOURCE=<checkout> -DWORK=<scratch folder> -DCOMPILER=<c++ compiler> -P precompile_test.cmake
#
# A package changes a header that a precompiled header in the user's cache holds, and a configure compiles it anew
# while another build of the user may be compiling with the old one: that build must find each file whole, old or new,
# and libraries.h as it was, since the old compiled header checks its time.

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/project)
# A package's header, and one of ours that includes it.
file(WRITE ${WORK}/package.h "#pragma once\nconstexpr int Version() { return 1; }\n")
file(WRITE ${WORK}/wanted.h "#include \"${WORK}/package.h\"\n")
file(WRITE ${WORK}/project/CMakeLists.txt "
cmake_minimum_required(VERSION 3.25)
project(precompile LANGUAGES CXX)
set(FARLAND_LANGUAGE_OPTIONS -std=c++20)
include(${SOURCE}/cmake/precompile.cmake)
farland_precompile(pch ${WORK}/wanted.h)
file(WRITE \${PROJECT_BINARY_DIR}/pch.txt \${pch})
")

function(configure)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_CACHE_HOME=${WORK}/cache ${CMAKE_COMMAND} -S ${WORK}/project
                          -B ${WORK}/build -DCMAKE_CXX_COMPILER=${COMPILER} RESULT_VARIABLE failed OUTPUT_QUIET)
  if(failed)
    message(FATAL_ERROR "The configure failed")
  endif()
endfunction()

function(expect_version pch version)
  file(WRITE ${WORK}/use.cpp "static_assert(Version() == ${version});\n")
  execute_process(COMMAND ${COMPILER} -std=c++20 -include-pch ${pch} -fsyntax-only ${WORK}/use.cpp
                  RESULT_VARIABLE failed ERROR_VARIABLE errors)
  if(failed)
    message(SEND_ERROR "A build with ${pch} does not see version ${version}:\n${errors}")
  endif()
endfunction()

configure()
file(READ ${WORK}/build/pch.txt pch)
get_filename_component(folder ${pch} DIRECTORY)
expect_version(${pch} 1)
# What another build holds open: the same files, whatever becomes of their names.
file(CREATE_LINK ${pch} ${WORK}/held.pch)
file(COPY_FILE ${pch} ${WORK}/before.pch)
file(CREATE_LINK ${folder}/libraries.h ${WORK}/held.h)
file(TIMESTAMP ${folder}/libraries.h header_time "%s" UTC)

# A package update: the header grows, and the compiled header is stale.
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
file(WRITE ${WORK}/package.h "#pragma once\nconstexpr int Version() { return 2; }  // a new version\n")
configure()
expect_version(${pch} 2)

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/held.pch ${WORK}/before.pch RESULT_VARIABLE changed)
if(changed)
  message(SEND_ERROR "The old compiled header was written over in place")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${pch} ${WORK}/before.pch RESULT_VARIABLE changed)
if(NOT changed)
  message(SEND_ERROR "The header was not compiled anew")
endif()
file(TIMESTAMP ${folder}/libraries.h new_header_time "%s" UTC)
if(NOT new_header_time STREQUAL header_time)
  message(SEND_ERROR "libraries.h was written again, which breaks every build that compiles with the old header")
endif()
file(GLOB parts ${folder}/*.part)
if(parts)
  message(SEND_ERROR "Left behind: ${parts}")
endif()

# A damaged libraries.h is written anew, without touching the file that a reader holds.
file(REMOVE ${WORK}/held.h)
file(CREATE_LINK ${folder}/libraries.h ${WORK}/held.h)
file(WRITE ${WORK}/held.h "damaged")
configure()
expect_version(${pch} 2)
file(READ ${WORK}/held.h held)
if(NOT held STREQUAL "damaged")
  message(SEND_ERROR "libraries.h was written over in place")
endif()
