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
# (C++, C and assembler sources); src/ is its public include folder.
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
    DISCOVERY_TIMEOUT 60)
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
