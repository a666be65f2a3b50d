# Built-in script texts embedded in a library at build time, byte for byte.
#
#   qm_embed_scripts(<target> TABLE <c++ name> SCRIPTS <id> <file> [<id> <file>...])
#
# Compiles into <target> a table `const nbx::script_resource_table <c++ name>`
# (nbx/scripts.h) holding each file's bytes under its resource id; the target
# makes the table current (nbx::setCurrentScriptResources) before it loads a
# text with nbx::NBXScript::loadScriptFromResource. A file that changes is
# embedded again by the next build. Relative file names are read from the
# calling folder.

set(QM_EMBED_SCRIPTS_GENERATOR ${CMAKE_CURRENT_LIST_DIR}/QmEmbedScriptsGenerate.cmake)

function(qm_embed_scripts target)
  cmake_parse_arguments(PARSE_ARGV 1 EMBED "" "TABLE" "SCRIPTS")
  if(NOT EMBED_TABLE)
    message(FATAL_ERROR "qm_embed_scripts(${target}): TABLE names the C++ table")
  endif()
  list(LENGTH EMBED_SCRIPTS count)
  math(EXPR odd "${count} % 2")
  if(count EQUAL 0 OR odd)
    message(FATAL_ERROR "qm_embed_scripts(${target}): SCRIPTS takes pairs of resource id and file")
  endif()
  set(pairs "")
  set(files "")
  set(ids "")
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR next "${i} + 1")
    list(GET EMBED_SCRIPTS ${i} id)
    list(GET EMBED_SCRIPTS ${next} file)
    if(NOT id MATCHES "^[0-9]+$")
      message(FATAL_ERROR "qm_embed_scripts(${target}): resource id '${id}' is not a number")
    endif()
    if(id IN_LIST ids)
      message(FATAL_ERROR "qm_embed_scripts(${target}): resource id ${id} given twice")
    endif()
    list(APPEND ids ${id})
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND files "${file}")
    list(APPEND pairs "${id}=${file}")
  endforeach()
  string(MAKE_C_IDENTIFIER "${target}_${EMBED_TABLE}" prefix)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${prefix}_embedded_scripts.cpp)
  string(REPLACE ";" "|" pair_text "${pairs}")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DTABLE=${EMBED_TABLE} -DPREFIX=${prefix}
            "-DSCRIPTS=${pair_text}" -P ${QM_EMBED_SCRIPTS_GENERATOR}
    DEPENDS ${files} ${QM_EMBED_SCRIPTS_GENERATOR}
    COMMENT "Embedding the scripts of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
