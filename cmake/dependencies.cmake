# Every library comes from Debian; scripts/packages.txt names the packages.

find_package(PkgConfig REQUIRED)

# Makes the pkg-config modules available as the target deps::<name>.
function(farland_dependency name)
  pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
  add_library(deps::${name} ALIAS PkgConfig::${name})
endfunction()

farland_dependency(benchmark benchmark)
farland_dependency(curl libcurl)
farland_dependency(flatbuffers flatbuffers)
farland_dependency(fmt fmt)
farland_dependency(gtest gmock gtest)
farland_dependency(httplib cpp-httplib)
farland_dependency(lzf liblzf)
farland_dependency(openal openal)
farland_dependency(openssl openssl)
farland_dependency(pugixml pugixml)
farland_dependency(sdl sdl2 SDL2_image SDL2_ttf)
farland_dependency(simdjson simdjson)
farland_dependency(sqlite3 sqlite3)
farland_dependency(utf8proc libutf8proc)
farland_dependency(zip libzip)
farland_dependency(zlib zlib)
