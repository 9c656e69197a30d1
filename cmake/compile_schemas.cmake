# cmake -DFLATC=<program> -DSCHEMAS=<folder> -DOUTPUT=<folder> -P compile_schemas.cmake
#
# Runs flatc, then adapts its headers in three ways that it has no option for. docs/protocol.md shows the result.

file(GLOB schemas ${SCHEMAS}/*.fbs)
execute_process(COMMAND ${FLATC} --cpp --scoped-enums --no-warnings --gen-object-api --force-empty
                        --cpp-ptr-type farland::Boxed --cpp-include protocol/fields.h -o ${OUTPUT}/flatc ${schemas}
                COMMAND_ERROR_IS_FATAL ANY)

# Leaves an unchanged header untouched, so that its includers are not rebuilt.
function(write_header name code)
  file(WRITE ${OUTPUT}/flatc/${name} "${code}")
  file(COPY_FILE ${OUTPUT}/flatc/${name} ${OUTPUT}/${name} ONLY_IF_DIFFERENT)
endfunction()

set(name "[A-Za-z0-9_:]+")
set(all "#pragma once\n")
foreach(schema IN LISTS schemas)
  cmake_path(GET schema STEM group)
  file(READ ${OUTPUT}/flatc/${group}_generated.h code)
  string(REPLACE "_generated.h\"" ".h\"" code "${code}")

  # 1. No accessor returns a pointer that may be null. flatc's own stay, as Raw<Field>, for its verifier and UnPack.
  set(getter " [*](${name})[(][)] const {")
  set(raw " *Raw\\2() const {")
  string(REGEX REPLACE "  const (flatbuffers::String)${getter}"
         "  std::string \\2() const { return flatbuffers::GetString(Raw\\2()); }\n  \\1 const${raw}" code "${code}")
  string(REGEX REPLACE "  const flatbuffers::Vector<([^\n]+)>${getter}"
         "  farland::ListView<\\1> \\2() const { return Raw\\2(); }\n  flatbuffers::Vector<\\1> const${raw}" code "${code}")
  string(REGEX REPLACE "  const (FarlandProtocol::${name})${getter}"
         "  farland::Checked<const \\1> \\2() const { return Raw\\2(); }\n  \\1 const${raw}" code "${code}")
  string(REGEX REPLACE "(verifier[.]Verify(String|Table|Vector[A-Za-z]*)[(])" "\\1Raw" code "${code}")
  string(REGEX REPLACE "auto _e = (${name}[(][)]; if [(]_e[)])" "auto _e = Raw\\1" code "${code}")

  # 2. The owning types are aggregates, so that they take designated initialisers. Boxed copies itself.
  string(REGEX REPLACE "  ${name}T[(][)] = default;\n[^\n]+\n[^\n]+\n[^\n]+operator=[^\n]+\n" "" code "${code}")
  string(REGEX REPLACE "inline ${name}[(]const ${name} &o[)][ {]*\n( [^\n]*\n)*}\n\ninline [^\n]+operator=[^\n]+\n( [^\n]*\n)*}\n\n"
         "" code "${code}")

  # 3. The enumerations know their names, like all others of the project.
  string(REGEX REPLACE "enum class (${name}) : (${name}) {([^}]+),\n  MIN = [^}]+}" "FARLAND_ENUM(\\1, \\2,\\3)" code "${code}")

  write_header(${group}.h "${code}")
  string(APPEND all "#include \"${group}.h\"\n")
endforeach()

write_header(all.h "${all}")
file(TOUCH ${OUTPUT}/stamp)
