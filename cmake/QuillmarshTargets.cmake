# Common settings for the project's own targets. Third-party headers are
# included as system headers, so -Werror applies to our code alone.

if(QM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

function(qm_strict_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 reports -Wrestrict inside libstdc++'s own string code (char_traits::copy reached from
  # operator+(const char*, std::string&&)) once it is inlined in an optimised build: a known false
  # positive of that compiler, gone in GCC 13. Only that compiler's optimised builds leave it out.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Wno-restrict>)
  endif()
endfunction()

# qm_add_test(<name> [WHOLE_PROGRAM] SOURCES ... LIBS ...)
# One GoogleTest executable; its cases are registered with CTest one by one,
# or with WHOLE_PROGRAM as one CTest test that runs them all in one process:
# for programs whose cases share something costly that the program starts
# once (a database server).
function(qm_add_test name)
  cmake_parse_arguments(ARG "WHOLE_PROGRAM" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  qm_strict_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(ARG_WHOLE_PROGRAM)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8")
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8")
  endif()
endfunction()

# qm_add_benchmark(<name> SOURCES ... LIBS ...)
function(qm_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT QM_BUILD_BENCHMARKS)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  qm_strict_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
