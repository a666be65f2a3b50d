# Common settings for the project's own targets. Third-party headers are
# included as system headers, so -Werror applies to our code alone.

if(QM_SANITIZE)
  # Of the undefined-behaviour checks, those on every pointer's use (null,
  # alignment, object size, pointer arithmetic, indirect calls' types) make
  # a third of the tree's compile time, and the address sanitizer already
  # stops at what they would mostly find: a null or out-of-bounds access.
  # The others (overflow, shifts, bool and enum loads, bounds of arrays,
  # dynamic types of downcasts, missing returns, ...) stay on.
  # gcc has no check of indirect calls' types to turn off.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=null,alignment,object-size,pointer-overflow
                      "$<$<OR:$<COMPILE_LANG_AND_ID:CXX,Clang>,$<COMPILE_LANG_AND_ID:C,Clang>>:-fno-sanitize=function>"
                      -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Test code is compiled without optimisation here (below), and an
  # executable exports the instantiations it makes of the standard library's
  # templates (std::string's appends, the containers' inserts) to the shared
  # libraries it loads: without this flag the libraries' own calls would go to
  # those unoptimised copies and the whole test run would pay for them.
  add_link_options($<$<OR:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>,$<STREQUAL:$<TARGET_PROPERTY:TYPE>,MODULE_LIBRARY>>:LINKER:-Bsymbolic-functions>)
  # clang links its sanitizer runtime statically into every program by
  # default: a third of the time of linking each of the tree's many test
  # programs. Its shared runtime (what g++ uses anyway) is linked once, and
  # the tests run no slower with it. Only programs name it: a library finds
  # the runtime of the program that loads it. A fuzz target keeps the static
  # runtime (target property QM_STATIC_SANITIZER_RUNTIME): libFuzzer makes
  # the C++ library load before a shared runtime, which the runtime refuses.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.asan-${CMAKE_SYSTEM_PROCESSOR}.so
                    OUTPUT_VARIABLE qm_asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${qm_asan_runtime}")
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-resource-dir
                      OUTPUT_VARIABLE qm_clang_resources OUTPUT_STRIP_TRAILING_WHITESPACE)
      set(qm_asan_runtime "${qm_clang_resources}/lib/linux/libclang_rt.asan-${CMAKE_SYSTEM_PROCESSOR}.so")
    endif()
    if(EXISTS "${qm_asan_runtime}")
      get_filename_component(qm_asan_runtime_dir "${qm_asan_runtime}" DIRECTORY)
      set(qm_shared_runtime
          "$<AND:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>,$<NOT:$<BOOL:$<TARGET_PROPERTY:QM_STATIC_SANITIZER_RUNTIME>>>>")
      add_link_options("$<${qm_shared_runtime}:-shared-libasan>"
                       "$<${qm_shared_runtime}:-Wl,-rpath,${qm_asan_runtime_dir}>")
    endif()
    # Without the static runtime, LLVM's linker links a test program in
    # about half the time of the GNU one (the dependency script installs it).
    find_program(QM_LLD ld.lld)
    if(QM_LLD)
      add_link_options(-fuse-ld=lld)
    endif()
  endif()
endif()

# Test and benchmark code is compiled without optimisation in the sanitizer
# tree, where it is only run (tests) or only proven to build (benchmarks):
# that halves its compile time, and the libraries it exercises keep theirs.
function(qm_unoptimised_in_sanitizer_tree target)
  if(QM_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

function(qm_strict_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 reports -Wrestrict inside libstdc++'s own string code (char_traits::copy reached from
  # operator+(const char*, std::string&&)) once it is inlined in an optimised build: a known false
  # positive of that compiler, gone in GCC 13. Only that compiler's optimised builds leave it out.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Wno-restrict>)
  endif()
  # With the address sanitizer's instrumentation GCC sees values "maybe
  # uninitialized" in code that initialises them (the variant's union, the
  # standard strings inlined into it): its documentation warns of such false
  # positives under the sanitizers. The plain gcc trees keep the warning.
  if(QM_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()

# qm_add_test(<name> [WHOLE_PROGRAM] [SHARDS <n>] SOURCES ... LIBS ...)
# One GoogleTest executable that CTest runs as one process, or as a few, each
# one shard of its cases (GoogleTest's GTEST_TOTAL_SHARDS and
# GTEST_SHARD_INDEX), side by side with the other programs. Starting a
# sanitized process of these libraries, with its meta models and new models,
# costs more than most cases do (about half a CPU second for a domain
# program), so a process runs many cases: one process per program by
# default, SHARDS <n> for a program whose cases take long in all (some
# forty CPU seconds or more), so that it does not hold up the end of the run.
# WHOLE_PROGRAM says a program must run in one process: its cases share
# something costly that the program starts once (a database server).
# GTEST_BRIEF keeps a shard's output to the cases that fail.
function(qm_add_test name)
  cmake_parse_arguments(ARG "WHOLE_PROGRAM" "SHARDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  qm_strict_warnings(${name})
  qm_unoptimised_in_sanitizer_tree(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(shards 1)
  if(ARG_SHARDS)
    set(shards ${ARG_SHARDS})
  endif()
  if(ARG_WHOLE_PROGRAM)
    set(shards 1)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    set(test_name ${name})
    if(shards GREATER 1)
      set(test_name ${name}.${index})
    endif()
    add_test(NAME ${test_name} COMMAND ${name})
    set_tests_properties(${test_name} PROPERTIES ENVIRONMENT
      "LC_ALL=C.UTF-8;GTEST_BRIEF=1;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

# qm_add_benchmark(<name> SOURCES ... LIBS ...)
function(qm_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT QM_BUILD_BENCHMARKS)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  qm_strict_warnings(${name})
  qm_unoptimised_in_sanitizer_tree(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# qm_public_headers_probe(<name> LIBRARY <library> PREFIX <folder> HEADERS ...)
# A library's boundary as its users see it: an object library with one
# source per header, which includes it alone as "<folder>/<file name>" and
# links <library> alone, so it builds only when every public header compiles
# on its own with what linking the library gives (never batched with the
# others in a unity build, where one header's includes would serve the next).
function(qm_public_headers_probe name)
  cmake_parse_arguments(ARG "" "LIBRARY;PREFIX" "HEADERS" ${ARGN})
  set(sources "")
  foreach(header ${ARG_HEADERS})
    get_filename_component(file ${header} NAME_WE)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}/${file}.cpp)
    get_filename_component(file ${header} NAME)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${ARG_PREFIX}/${file}\"\n")
    list(APPEND sources ${source})
  endforeach()
  add_library(${name} OBJECT ${sources})
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  qm_strict_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARY})
endfunction()

# Precompiled standard headers. Nearly all the text a source file of ours
# makes the compiler read is the standard library's (about 1.7 MB of it
# against a few KB of our own), and reading it is most of what compiling a
# file costs: it is read once into a precompiled header instead. The test
# programs add GoogleTest's header, the benchmarks Google Benchmark's. Only
# where the compiler is clang (the sanitizer tree of the test command); the
# other trees compile every file on its own includes, so a missing #include
# still shows there.
#
# A header is precompiled once per kind of target, not once per target:
# clang accepts a precompiled header only where the code generation options
# it was made with are the same (optimisation, PIC or PIE, the sanitizers'
# instrumentation), and most targets are of a few kinds (test programs,
# libraries, benchmarks...). A target of such a kind reuses the header of a
# small target made for that kind (qm_pch_<kind>), so even a target of one
# source gains; the window's kinds add Qt's widget headers. A target of no
# common kind (the fuzzed readers' libraries, the fuzz targets, what links
# some of Qt but not its widgets) precompiles its own header when it has
# enough sources to gain from it.
option(QM_PRECOMPILED_HEADERS "Precompile the standard library headers (clang only)" OFF)
set(QM_PRECOMPILED_STANDARD_HEADERS
  <algorithm> <array> <cstddef> <cstdint> <functional> <map> <memory> <optional> <set> <sstream>
  <string> <string_view> <unordered_map> <unordered_set> <utility> <vector>)
# The window's targets (those that link Qt's widgets) read much of Qt's
# widget headers in every file as well: the ones most of their files include.
set(QM_PRECOMPILED_QT_HEADERS
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox> <QDir> <QDockWidget> <QFile>
  <QFileDialog> <QGroupBox> <QHeaderView> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QMenu>
  <QMessageBox> <QPainter> <QPlainTextEdit> <QPointer> <QPushButton> <QRadioButton> <QScrollBar> <QString>
  <QStyle> <QTableWidget> <QTimer> <QToolBar> <QToolButton> <QTreeView> <QTreeWidget> <QVBoxLayout>)
# A target of no common kind with fewer source files than this gains less
# than its own precompiled header costs.
set(QM_PRECOMPILED_HEADERS_MIN_SOURCES 3)

# Sets `out` to the Qt modules `target` links, directly or through the
# libraries it links ("Core", "Widgets", ...; empty when it links no Qt).
function(qm_qt_modules_of target out)
  set(modules "")
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(current MATCHES "^Qt[0-9]*::(.+)$")
      list(APPEND modules ${CMAKE_MATCH_1})
    endif()
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(imported ${current} IMPORTED)
    set(properties INTERFACE_LINK_LIBRARIES)
    if(NOT imported)
      list(APPEND properties LINK_LIBRARIES)
    endif()
    foreach(property IN LISTS properties)
      get_target_property(libraries ${current} ${property})
      if(NOT libraries)
        continue()
      endif()
      foreach(library IN LISTS libraries)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
        list(APPEND pending ${library})
      endforeach()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES modules)
  set(${out} ${modules} PARENT_SCOPE)
endfunction()

# Sets `out` to the kind of `target` whose precompiled header it shares, or
# to "" when it has no common kind.
function(qm_precompiled_header_kind target out)
  set(${out} "" PARENT_SCOPE)
  get_target_property(type ${target} TYPE)
  get_target_property(options ${target} COMPILE_OPTIONS)
  get_target_property(libraries ${target} LINK_LIBRARIES)
  if(NOT options)
    set(options "")
  endif()
  if(NOT libraries)
    set(libraries "")
  endif()
  if(options MATCHES "-fsanitize=fuzzer")
    return()  # coverage instrumentation of the fuzzed readers
  endif()
  qm_qt_modules_of(${target} qt_modules)
  if(qt_modules AND NOT "Widgets" IN_LIST qt_modules)
    return()  # links some Qt, but not the window's modules the Qt kinds precompile
  endif()
  if(type STREQUAL "EXECUTABLE")
    set(kind program)
  else()
    set(kind library)
  endif()
  if(qt_modules)
    string(APPEND kind _qt)
    if("Test" IN_LIST qt_modules)
      string(APPEND kind test)
    endif()
  endif()
  if("-O0" IN_LIST options)
    string(APPEND kind _unoptimised)
  endif()
  if("GTest::gtest" IN_LIST libraries)
    string(APPEND kind _gtest)
  elseif("benchmark::benchmark" IN_LIST libraries)
    string(APPEND kind _benchmark)
  endif()
  set(${out} ${kind} PARENT_SCOPE)
endfunction()

# The small target that holds the precompiled header of targets of `kind`.
function(qm_precompiled_header_holder kind)
  set(holder qm_pch_${kind})
  if(TARGET ${holder})
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/qm_pch/${holder}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Holds the precompiled header of the targets of its kind.\n")
  add_library(${holder} OBJECT EXCLUDE_FROM_ALL ${source})
  set(headers ${QM_PRECOMPILED_STANDARD_HEADERS})
  if(kind MATCHES "_qt")
    # Qt's targets compile everything that links them, programs too, as
    # position-independent code, and define a QT_<module>_LIB macro per
    # module: the holder links the fewest modules, as a header precompiled
    # without a macro serves files compiled with it, not the other way round.
    find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
    target_link_libraries(${holder} PRIVATE Qt6::Widgets)
    list(APPEND headers ${QM_PRECOMPILED_QT_HEADERS})
    if(kind MATCHES "_qttest")
      # Qt's test module, without the folders it names per target.
      target_include_directories(${holder} SYSTEM PRIVATE
                                 $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
      target_compile_definitions(${holder} PRIVATE QT_TESTLIB_LIB)
      list(APPEND headers <QTest> <QSignalSpy>)
    endif()
  elseif(kind MATCHES "^program")
    # A program is compiled as position-independent executable code.
    set_target_properties(${holder} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${holder} PRIVATE -fPIE)
  endif()
  if(kind MATCHES "_unoptimised")
    qm_unoptimised_in_sanitizer_tree(${holder})
  endif()
  if(kind MATCHES "_gtest$")
    target_link_libraries(${holder} PRIVATE GTest::gtest)
    list(APPEND headers <gtest/gtest.h>)
  elseif(kind MATCHES "_benchmark$")
    target_link_libraries(${holder} PRIVATE benchmark::benchmark)
    list(APPEND headers <benchmark/benchmark.h>)
  endif()
  target_precompile_headers(${holder} PRIVATE ${headers})
  # The compiler cache keys a header by its contents, not its time stamp.
  target_compile_options(${holder} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
endfunction()

function(qm_precompile_headers_of_directory directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    # The header probes prove that headers compile on their own includes.
    if(target MATCHES "_probe" OR target MATCHES "^qm_pch_")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(count EQUAL 0)
      continue()
    endif()
    qm_precompiled_header_kind(${target} kind)
    if(kind)
      qm_precompiled_header_holder(${kind})
      target_precompile_headers(${target} REUSE_FROM qm_pch_${kind})
      target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
      continue()
    endif()
    if(count LESS QM_PRECOMPILED_HEADERS_MIN_SOURCES)
      continue()
    endif()
    set(headers ${QM_PRECOMPILED_STANDARD_HEADERS})
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(libraries AND "GTest::gtest" IN_LIST libraries)
      list(APPEND headers <gtest/gtest.h>)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    qm_precompile_headers_of_directory(${subdirectory})
  endforeach()
endfunction()

function(qm_precompile_headers)
  if(NOT QM_PRECOMPILED_HEADERS OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  qm_precompile_headers_of_directory(${CMAKE_SOURCE_DIR})
endfunction()

# Unity builds: each target's sources compiled together in batches of
# QM_UNITY_BUILD_BATCH_SIZE files, so the headers they share are read, and
# the inline and template code they use is generated and instrumented, once
# per batch instead of once per file. Only in the sanitizer tree of the test
# command (QM_UNITY_BUILD); the other trees compile every file on its own,
# so a missing #include still shows there. Sources that cannot share a batch
# with others (a helper of the same name in an anonymous namespace, a
# namespace alias another file uses as a namespace name) are listed in
# cmake/unity-apart.txt and compiled on their own; tools/unity-check.sh
# finds them. Give new helpers file-specific names rather than listing files.
option(QM_UNITY_BUILD "Compile the sources of each target together in batches" OFF)
set(QM_UNITY_BUILD_BATCH_SIZE 16 CACHE STRING "Source files per unity batch")
# Test code is compiled unoptimised, so reading the headers is most of what a
# batch of it costs: twice as many test sources share each reading.
set(QM_UNITY_TEST_BATCH_SIZE 32 CACHE STRING "Source files per unity batch of a test program")
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/unity-apart.txt QM_UNITY_APART REGEX "^[^#]")

function(qm_unity_build_of_directory directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY" OR target MATCHES "_probe")
      continue()
    endif()
    set(batch ${QM_UNITY_BUILD_BATCH_SIZE})
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(libraries AND "GTest::gtest" IN_LIST libraries)
      set(batch ${QM_UNITY_TEST_BATCH_SIZE})
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      get_filename_component(path "${source}" ABSOLUTE BASE_DIR ${source_dir})
      file(RELATIVE_PATH relative_path ${CMAKE_SOURCE_DIR} ${path})
      if(relative_path IN_LIST QM_UNITY_APART)
        set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    qm_unity_build_of_directory(${subdirectory})
  endforeach()
endfunction()

function(qm_unity_build)
  if(QM_UNITY_BUILD)
    qm_unity_build_of_directory(${CMAKE_SOURCE_DIR})
  endif()
endfunction()
