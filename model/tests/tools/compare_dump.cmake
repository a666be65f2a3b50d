# Runs qm-metamodel-dump and compares its output with the golden file.
execute_process(COMMAND ${DUMP} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "qm-metamodel-dump failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${GOLDEN} RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "qm-metamodel-dump output ${OUTPUT} differs from ${GOLDEN}")
endif()
