# Writes the C++ source that embeds script files (see QmEmbedScripts.cmake).
# Run as a script: -DOUTPUT=<file> -DTABLE=<c++ name> -DPREFIX=<identifier>
# -DSCRIPTS=<id>=<file>|<id>=<file>...

string(REPLACE "|" ";" pairs "${SCRIPTS}")
set(arrays "")
set(entries "")
set(n 0)
foreach(pair IN LISTS pairs)
  string(FIND "${pair}" "=" at)
  string(SUBSTRING "${pair}" 0 ${at} id)
  math(EXPR from "${at} + 1")
  string(SUBSTRING "${pair}" ${from} -1 file)
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  set(name "${PREFIX}_${n}")
  if(size EQUAL 0)
    string(APPEND entries "    {${id}, \"\", 0},\n")
  else()
    # Every byte as a character escape: the bytes stay exactly as the file has them.
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
    get_filename_component(file_name "${file}" NAME)
    string(APPEND arrays "// ${file_name}\nconst char ${name}[] = {${bytes}};\n")
    string(APPEND entries "    {${id}, ${name}, ${size}},\n")
  endif()
  math(EXPR n "${n} + 1")
endforeach()

set(text "// Generated at build time from the script files named below; edit those, not this.\n\n")
string(APPEND text "#include \"nbx/scripts.h\"\n\nnamespace {\n\n${arrays}\n")
string(APPEND text "const nbx::script_resource ${PREFIX}_entries[] = {\n${entries}};\n\n}  // namespace\n\n")
string(APPEND text "extern const nbx::script_resource_table ${TABLE};\n")
string(APPEND text "const nbx::script_resource_table ${TABLE}{${PREFIX}_entries, ${n}};\n")

# Written only when it changes, so an unchanged script recompiles nothing.
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
