# Build rules shared by every subsystem, tool, test, fuzz target and benchmark.

add_compile_options(-Wall -Wextra)

# Rebuilds of unchanged sources come from ccache when it is installed. Paths
# under the source root are hashed relative to it and the build folder is left
# out of the hash, so a clone in another folder (CI's) reuses the objects of a
# developer's tree; the debug information names the files the same way.
find_program(RD_CCACHE ccache)
if(RD_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(rd_launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=true ${RD_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${rd_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${rd_launcher})
  add_compile_options(-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=.)
endif()

# RD_FUZZ: every object also carries libFuzzer's coverage hooks, so one tree
# (the asan preset) holds both the tests and the fuzz targets, built on the
# same libraries; only the fuzz targets link libFuzzer itself. Fuzzing goes
# with AddressSanitizer and UBSan.
if(RD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "RD_FUZZ needs clang (libFuzzer)")
  endif()
  set(RD_SANITIZE ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(RD_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(RD_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# rd_subsystem(NAME [RECURSE] [DEPS lib...]): the library rd_NAME from every
# .cpp in this folder (and its subfolders with RECURSE). Headers are included
# as "NAME/file.h" (or "NAME/sub/file.h") from the src root.
function(rd_subsystem name)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(sources)
    add_library(rd_${name} STATIC ${sources})
    target_include_directories(rd_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(rd_${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(rd_${name} INTERFACE)
    target_include_directories(rd_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(rd_${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# rd_test(SUBSYSTEM [DEPS lib...]): one test executable per subsystem from
# every .cpp in tests/SUBSYSTEM, each test registered with CTest.
function(rd_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  # The folders the tests read come from one generated file per executable,
  # so no compile line of a test names an absolute path (see tests/test_paths.h).
  set(paths_source ${CMAKE_CURRENT_BINARY_DIR}/test_paths_${name}.cpp)
  set(RD_PATHS_TEST_DATA ${CMAKE_CURRENT_SOURCE_DIR}/data)
  set(RD_PATHS_BINARY_DIR ${PROJECT_BINARY_DIR})
  set(RD_PATHS_TESTS ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  configure_file(${PROJECT_SOURCE_DIR}/tests/test_paths.cpp.in ${paths_source} @ONLY)
  target_sources(test_${name} PRIVATE ${paths_source})
  target_compile_options(test_${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/test_paths.h)
  # The shell's tests start the rusk binary (env RD_RUSK).
  if(name STREQUAL "shell")
    add_dependencies(test_${name} rusk)
  endif()
  # One modification per test (the discovered tests' properties take one
  # value each). The real window and audio device load the system's graphics
  # driver, which SDL unloads again: what it keeps has no stack the leak
  # checker can name, so those tests run without it (AddressSanitizer itself
  # stays on); they do not start rusk.
  set(env_changes "RD_RUSK=set:$<TARGET_FILE:rusk>")
  if(name STREQUAL "platform_sdl")
    set(env_changes "ASAN_OPTIONS=string_append::detect_leaks=0")
  endif()
  # The tests are listed when CTest starts (PRE_TEST): listing them at build
  # time would make every test executable depend on rusk and rdkit (named in
  # the properties), so the TSan build, which needs one executable, would
  # build them all.
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "RD_RDKIT=$<TARGET_FILE:rdkit>"
               ENVIRONMENT_MODIFICATION "${env_changes}")
endfunction()

# rd_fuzz(NAME SOURCE [DEPS lib...]): a fuzz target, part of the target
# `fuzzers`. Under RD_FUZZ it is a libFuzzer binary; otherwise it is linked
# with a replay driver. Either way CTest runs it over its seed corpus
# (fuzz/corpus/NAME), so every build checks the seeds.
function(rd_fuzz name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(NOT TARGET fuzzers)
    add_custom_target(fuzzers)
  endif()
  set(corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  if(RD_FUZZ)
    add_executable(fuzz_${name} ${source})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    # -runs=0: each seed once, then exit.
    add_test(NAME fuzz_replay.${name} COMMAND fuzz_${name} -runs=0 ${corpus})
  else()
    add_executable(fuzz_${name} ${source} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
    add_test(NAME fuzz_replay.${name} COMMAND fuzz_${name} ${corpus})
  endif()
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
  add_dependencies(fuzzers fuzz_${name})
endfunction()

# rd_bench(NAME SOURCE [DEPS lib...] [SMOKE arg...]): a Google Benchmark
# executable. CTest runs it once briefly (bench_smoke.NAME; SMOKE gives the
# arguments of that run, by default the shortest measuring time), so that a
# benchmark that no longer runs is seen; its figures are not judged there.
function(rd_bench name source)
  cmake_parse_arguments(ARG "" "" "DEPS;SMOKE" ${ARGN})
  add_executable(bench_${name} ${source})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  if(NOT ARG_SMOKE)
    set(ARG_SMOKE --benchmark_min_time=0.001)
  endif()
  add_test(NAME bench_smoke.${name} COMMAND bench_${name} ${ARG_SMOKE})
endfunction()
