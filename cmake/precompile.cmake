# Compiles `headers` (library headers only) and stores the result's path in `result`.
# CMake's own precompiled headers embed the checkout's path, so ccache would miss in every other checkout. These live
# in the user's cache folder instead, named after everything that goes into them, and every build of the user that
# agrees on those shares them. FARLAND_LANGUAGE_OPTIONS and CMAKE_CXX_FLAGS go into them.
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
  # Against another configure. Builds take no lock: they may be compiling with these files meanwhile.
  file(LOCK ${folder} DIRECTORY GUARD FUNCTION)

  # The key names the text, so a sound libraries.h is never written again: the compiled header holds its time, and a
  # new one would break every build that compiles with it until the header is compiled anew.
  set(header ${folder}/libraries.h)
  set(written "")
  if(EXISTS ${header})
    file(READ ${header} written)
  endif()
  if(NOT written STREQUAL text)
    file(WRITE ${header}.part "${text}")
    file(RENAME ${header}.part ${header})
  endif()

  # Fails when the compiled header is missing, or when a package has changed one of its headers. The compiler looks at
  # a header's size and time only when something includes it, so the check includes them all again.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${options} -include-pch ${folder}/libraries.pch -fsyntax-only
                          -x c++ ${header} RESULT_VARIABLE stale OUTPUT_QUIET ERROR_QUIET)
  # Made under another name and renamed, so that a build reading it meanwhile sees the old one or the new one whole.
  if(stale)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${options} -fpch-instantiate-templates -x c++-header libraries.h
                            -o libraries.pch.part WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
    file(RENAME ${folder}/libraries.pch.part ${folder}/libraries.pch)
  endif()
  set(${result} ${folder}/libraries.pch PARENT_SCOPE)
endfunction()
