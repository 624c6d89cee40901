# Flags of the fuzz build (SLOTS_FUZZ, which also turns on SLOTS_SANITIZE):
# every library and program gets the fuzzer's coverage instrumentation beside
# the address and undefined-behaviour sanitizers; the fuzz targets add the
# fuzzer's own main. The test suites of the same build run under the same
# sanitizers (the instrumentation does nothing outside a fuzz target).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "SLOTS_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++), not ${CMAKE_CXX_COMPILER_ID}")
endif()
# The function-type check is left out: clang 14 cannot emit its prologue data
# together with the fuzzer's coverage sections ("Cannot represent a
# difference across sections" on files with coroutines).
add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)

# Fuzzing wants the checks of assertions and a stack with file and line; full
# debug info and -O2 only make the build slower. (scripts/test.sh configures
# Debug, which cmake/BuildSpeed.cmake makes -O1 under the sanitizers.)
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only")
