#pragma once
// The folders the tests read, from a file CMake writes for each test
// executable (tests/test_paths.cpp.in). Included into every test source by the
// build, so that no compile line names an absolute path and a clone in another
// folder shares the compiler cache.

namespace rd_test_paths {
const char* TestData();   // tests/data
const char* BinaryDir();  // the build folder
const char* SuiteDir();   // tests/<subsystem>
}  // namespace rd_test_paths

#define RD_TEST_DATA (::rd_test_paths::TestData())
#define RD_BINARY_DIR (::rd_test_paths::BinaryDir())
#define RD_RUN_TESTS (::rd_test_paths::SuiteDir())
