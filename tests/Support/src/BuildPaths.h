// The paths the build names for a test, fuzz target or benchmark
// (OSPREL_SOURCE_DIR, OSPREL_BINARY_DIR, OSPREL_TEST_DIR and those of
// osprel_build_paths in its folder's CMakeLists.txt): each such name reads
// BuildPath("<name>"). The build compiles the values into one generated source
// per program, so that no other object of it depends on where the checkout
// lies and the compiler cache shares them between checkouts.
#pragma once

// The path the build gave this program under name; null for a name it did not give.
const char* BuildPath(const char* name);
