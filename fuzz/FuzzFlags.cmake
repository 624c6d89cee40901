# Flags of the fuzz build (SLOTS_FUZZ): every library and program is built
# with the address and undefined-behaviour sanitizers and the fuzzer's
# coverage instrumentation; the fuzz targets add the fuzzer's own main.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "SLOTS_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++), not ${CMAKE_CXX_COMPILER_ID}")
endif()
if(SLOTS_SANITIZE)
  message(FATAL_ERROR "SLOTS_FUZZ brings its own sanitizers; leave SLOTS_SANITIZE off")
endif()
# The function-type check is left out: clang 14 cannot emit its prologue data
# together with the fuzzer's coverage sections ("Cannot represent a
# difference across sections" on files with coroutines).
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
  -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)

# Fuzzing wants the checks of assertions and a stack with file and line; full
# debug info and -O2 only make the build slower. (RelWithDebInfo is what
# scripts/fuzz.sh configures.)
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only")
