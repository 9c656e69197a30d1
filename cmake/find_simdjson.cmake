# Debian's simdjson development package cannot be installed for two processors at once, so a cross build takes the
# host's single header, which is the same for every processor, and the runtime library of its target.
find_path(SIMDJSON_INCLUDE_DIR simdjson.h REQUIRED)
find_library(SIMDJSON_LIBRARY NAMES simdjson libsimdjson.so.14 REQUIRED)
add_library(deps::simdjson INTERFACE IMPORTED GLOBAL)
target_include_directories(deps::simdjson INTERFACE ${SIMDJSON_INCLUDE_DIR})
target_compile_definitions(deps::simdjson INTERFACE SIMDJSON_THREADS_ENABLED=1)  # As its pkg-config file says.
target_link_libraries(deps::simdjson INTERFACE ${SIMDJSON_LIBRARY})
