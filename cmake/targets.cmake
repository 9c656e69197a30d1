# How the project's targets are declared. Sources are globbed, so a new file needs no line in any list.

function(farland_glob result pattern)
  set(sources "")
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/${pattern})
    list(APPEND sources ${found})
  endforeach()
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

function(farland_use_pch target pch)
  target_compile_options(${target} PRIVATE "SHELL:-include-pch ${pch}")
endfunction()

# farland_library(<name> FOLDERS <folder>... [EXCEPT <regex>] [USES <target>...] [PRIVATE <target>...] [TEST_CODE])
#
# Declares farland_<name>. Components and handlers register themselves from their own files, which nothing else refers
# to, so executables take the whole archive.
function(farland_library name)
  cmake_parse_arguments(arg "TEST_CODE" "EXCEPT" "FOLDERS;USES;PRIVATE" ${ARGN})
  farland_glob(sources *.cpp ${arg_FOLDERS})
  if(arg_EXCEPT)
    list(FILTER sources EXCLUDE REGEX "${arg_EXCEPT}")
  endif()

  set(target farland_${name})
  if(NOT sources)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${arg_USES})
    return()
  endif()

  add_library(${target}_archive STATIC ${sources})
  target_include_directories(${target}_archive PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target}_archive PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATE})
  if(arg_TEST_CODE)
    farland_use_pch(${target}_archive ${FARLAND_TEST_PCH})
  else()
    farland_use_pch(${target}_archive ${FARLAND_PCH})
  endif()

  add_library(${target} INTERFACE)
  target_link_libraries(${target} INTERFACE $<LINK_LIBRARY:WHOLE_ARCHIVE,${target}_archive>)
endfunction()

# farland_executable(<name> SOURCES <file>... USES <target>... [TEST_CODE])
function(farland_executable name)
  cmake_parse_arguments(arg "TEST_CODE" "" "SOURCES;USES" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_USES})
  if(arg_TEST_CODE)
    farland_use_pch(${name} ${FARLAND_TEST_PCH})
  else()
    farland_use_pch(${name} ${FARLAND_PCH})
  endif()
endfunction()

# farland_checkout_paths(<target>)
#
# Lets a test or benchmark include "checkout_paths.h" for the folders of this checkout and build. The compiler cache
# ignores where a checkout lies, so the paths live in a generated header, whose contents it does hash, and never on
# the command line, where another checkout would be served this one's objects.
function(farland_checkout_paths target)
  set(folder ${PROJECT_BINARY_DIR}/generated/checkout)
  file(CONFIGURE OUTPUT ${folder}/checkout_paths.h CONTENT [[#pragma once
#define FARLAND_SOURCE_DIR "@PROJECT_SOURCE_DIR@"
#define FARLAND_BUILD_DIR "@PROJECT_BINARY_DIR@"
#define FARLAND_RESOURCES_DIR FARLAND_SOURCE_DIR "/content/resources"
]] @ONLY)
  target_include_directories(${target} PRIVATE ${folder})
endfunction()
