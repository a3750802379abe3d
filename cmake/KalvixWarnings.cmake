# One place for the compiler flags every target of ours shares.
add_library(kalvix_options INTERFACE)
target_compile_options(kalvix_options INTERFACE -Wall -Wextra -Wpedantic)
if(KALVIX_WERROR)
  target_compile_options(kalvix_options INTERFACE -Werror)
endif()
if(KALVIX_SANITIZE)
  target_compile_options(kalvix_options INTERFACE -fsanitize=address,undefined
                                                  -fno-sanitize-recover=undefined
                                                  -fno-omit-frame-pointer)
  target_link_options(kalvix_options INTERFACE -fsanitize=address,undefined)
endif()

# Adds a GoogleTest executable linked to the given libraries and registers it with CTest.
function(kalvix_gtest name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE kalvix_options GTest::gtest_main)
  if(WIN32)
    # Under Wine every start of a program costs a second or so: one test per program, not
    # one per case (its report still names every case).
    add_test(NAME ${name} COMMAND ${name})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# Adds a Qt Test executable; window tests run on the offscreen platform with no desktop theme.
function(kalvix_qtest name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE kalvix_options Qt6::Test)
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  if(WIN32)
    # Under Wine the report reaches ctest only through a file (scripts/wine-run.sh shows it).
    add_test(NAME ${name} COMMAND ${name} -o ${CMAKE_CURRENT_BINARY_DIR}/${name}.txt,txt)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
                       "QT_QPA_PLATFORM=offscreen;QT_QPA_PLATFORMTHEME=" TIMEOUT 300)
endfunction()

# Fuzzing needs clang's libFuzzer, and the libraries under test need its coverage
# instrumentation too: without it the fuzzer sees only its own entry function and
# explores nothing.
if(KALVIX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KALVIX_FUZZ needs clang (libFuzzer), e.g. CXX=clang++-14")
  endif()
  target_compile_options(kalvix_options INTERFACE -fsanitize=fuzzer-no-link)
  target_link_options(kalvix_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# Adds a libFuzzer target, named fuzz_<what> from its source <What>Fuzz.cpp, with the
# checks of testing/FuzzRequire.h. Every one is a dependency of the target `fuzzers`, so
# that scripts/fuzz.sh builds only them; it then runs every program named fuzz_*.
function(kalvix_fuzzer name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE kalvix_options kalvix_testing_fuzz)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  if(NOT TARGET fuzzers)
    add_custom_target(fuzzers)
  endif()
  add_dependencies(fuzzers ${name})
endfunction()

# Adds a Google Benchmark program (not a test: benchmarks are run by hand or by scripts).
function(kalvix_benchmark name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE kalvix_options benchmark::benchmark)
endfunction()
