# Helpers that keep every leaf folder's CMakeLists.txt to a line or two.
#
# Target names are the folder's path below the project root with "/" turned
# into "_": Core/CommonServices builds Core_CommonServices, its tests in
# tests/Core/CommonServices build tests_Core_CommonServices.

function(osprel_add_leaf_folders)
  foreach(root ${ARGN})
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS
         RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${root}/CMakeLists.txt)
    list(SORT lists)
    foreach(list ${lists})
      get_filename_component(dir ${list} DIRECTORY)
      add_subdirectory(${dir})
    endforeach()
  endforeach()
endfunction()

function(osprel_target_name out)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" name "${rel}")
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# osprel_library([DEPS target...]): a static library of the folder's src/
# (C++, C and assembler sources); src/ is its public include folder, and
# src/internal/ holds the headers only its own sources include.
function(osprel_library)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  osprel_target_name(name)
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/src/*.c
       ${CMAKE_CURRENT_SOURCE_DIR}/src/*.S)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/src/internal)
      # Private to the library; a test, fuzz target or benchmark asks for them by name.
      target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src/internal)
      add_library(${name}_internal INTERFACE)
      target_include_directories(${name}_internal INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/src/internal)
      target_link_libraries(${name}_internal INTERFACE ${name})
    endif()
  else()
    # Headers only (interfaces).
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# osprel_test([DEPS target...]): one GoogleTest program of the folder's *.cpp,
# registered with CTest; the tests run from the folder, so fixture files are
# found by relative path, and OSPREL_SOURCE_DIR / OSPREL_BINARY_DIR are defined.
function(osprel_test)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  osprel_target_name(name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    OSPREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    OSPREL_BINARY_DIR="${PROJECT_BINARY_DIR}"
    OSPREL_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES)
endfunction()

# osprel_benchmark([DEPS target...]): one Google Benchmark program of the folder's *.cpp.
function(osprel_benchmark)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  osprel_target_name(name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# osprel_fuzzer([DEPS target...]): a fuzz target of the folder's one *.cpp,
# which defines LLVMFuzzerTestOneInput, and its small seed inputs in corpus/.
# Its CTest test runs every corpus file once, in every build. In the clang
# sanitizer build the program is a libFuzzer one and the project libraries it
# links get coverage; elsewhere the replay main of tests/Support runs the files.
# To fuzz for real, run the asan build's program on a scratch folder (where
# it writes the new inputs it finds) and the corpus, e.g.
#   cd tests/Fuzz/Codec && mkdir -p /tmp/codec &&
#   ../../../build-asan/tests/Fuzz/Codec/tests_Fuzz_Codec /tmp/codec corpus -max_total_time=600
# The system's own log lines are silenced in every target (FuzzQuietLog.cpp);
# OSPREL_FUZZ_LOG=1 in the environment shows them.
# A crash leaves its input as crash-<hash> in the working folder; copy only a
# few small, interesting new inputs into corpus/.
function(osprel_fuzzer)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  osprel_target_name(name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(LENGTH srcs count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "osprel_fuzzer: ${CMAKE_CURRENT_SOURCE_DIR} needs exactly one .cpp, has ${count}")
  endif()

  get_property(known GLOBAL PROPERTY OSPREL_LIBFUZZER SET)
  if(NOT known)
    set(libfuzzer OFF)
    if(OSPREL_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      include(CheckCXXSourceCompiles)
      set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer,address,undefined")
      check_cxx_source_compiles(
        "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }"
        OSPREL_HAVE_LIBFUZZER)
      set(libfuzzer ${OSPREL_HAVE_LIBFUZZER})
    endif()
    set_property(GLOBAL PROPERTY OSPREL_LIBFUZZER ${libfuzzer})
  endif()
  get_property(libfuzzer GLOBAL PROPERTY OSPREL_LIBFUZZER)

  set(quiet ${PROJECT_SOURCE_DIR}/tests/Support/src/FuzzQuietLog.cpp)
  if(libfuzzer)
    add_executable(${name} ${srcs} ${quiet})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    osprel_fuzz_instrument(${ARG_DEPS})
  else()
    add_executable(${name} ${srcs} ${quiet} ${PROJECT_SOURCE_DIR}/tests/Support/src/FuzzReplayMain.cpp)
    target_compile_definitions(${name} PRIVATE OSPREL_FUZZ_REPLAY_MAIN)
  endif()
  target_compile_definitions(${name} PRIVATE OSPREL_FUZZ_TARGET)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} RVX_LogToConsole)
  # One command line for both: the replay main skips "-" options as libFuzzer's.
  # A failing input is saved in the build tree, never in the sources.
  add_test(NAME ${name}
           COMMAND ${name} -runs=0 -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/ corpus
           WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# Coverage for libFuzzer in the project's own libraries below a fuzz target.
function(osprel_fuzz_instrument)
  foreach(dep ${ARGN})
    if(NOT TARGET ${dep})
      continue()
    endif()
    get_target_property(aliased ${dep} ALIASED_TARGET)
    if(aliased)
      set(dep ${aliased})
    endif()
    get_target_property(imported ${dep} IMPORTED)
    get_property(done GLOBAL PROPERTY OSPREL_FUZZ_INSTRUMENTED)
    if(imported OR dep IN_LIST done)
      continue()
    endif()
    set_property(GLOBAL APPEND PROPERTY OSPREL_FUZZ_INSTRUMENTED ${dep})
    get_target_property(type ${dep} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${dep} INTERFACE_LINK_LIBRARIES)
    else()
      target_compile_options(${dep} PRIVATE -fsanitize=fuzzer-no-link)
      get_target_property(links ${dep} LINK_LIBRARIES)
    endif()
    if(links)
      osprel_fuzz_instrument(${links})
    endif()
  endforeach()
endfunction()
