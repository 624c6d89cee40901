# How long a build takes: the linker, the amount of debug information, the
# optimisation of sanitizer builds and the precompiled heavy headers. The test
# suites' unity builds are set in tests/CMakeLists.txt.

# mold links the test programs several times faster than the default linker.
# scripts/setup.sh installs it; without it the default linker is used.
option(SLOTS_FAST_LINKER "Link with mold when it is installed" ON)
if(SLOTS_FAST_LINKER)
  find_program(SLOTS_MOLD mold)
  if(SLOTS_MOLD)
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-fuse-ld=mold" SLOTS_LINKER_MOLD_WORKS)
    if(SLOTS_LINKER_MOLD_WORKS)
      add_link_options(-fuse-ld=mold)
    endif()
  endif()
endif()

# "full" (-g) is for a debugger; "lines" (-g1) keeps the line tables that stack
# traces and the sanitizers' reports need and is much smaller to write and link.
set(SLOTS_DEBUG_INFO "full" CACHE STRING "Debug information: full (-g) or lines (-g1)")
set_property(CACHE SLOTS_DEBUG_INFO PROPERTY STRINGS full lines)
if(SLOTS_DEBUG_INFO STREQUAL "lines")
  add_compile_options(-g1)
elseif(NOT SLOTS_DEBUG_INFO STREQUAL "full")
  message(FATAL_ERROR "SLOTS_DEBUG_INFO is \"${SLOTS_DEBUG_INFO}\"; expected full or lines")
endif()

# Sanitizer builds run at -O1: several times faster than -O0 under the
# sanitizers, and the reports keep their lines. The sanitizers' checks blur
# the compiler's view of what is initialised: at -O1 it reports values inside
# the standard library's variant and regex as maybe uninitialised when they
# are not. That one warning is left to the optimised build, which keeps it.
if(SLOTS_SANITIZE)
  add_compile_options(-O1)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()

# Precompiled headers: the third-party and standard headers that most
# translation units of a target parse. Engine, game and tool headers stay out:
# they change often, and every change would rebuild the whole target.
option(SLOTS_PRECOMPILED_HEADERS "Precompile the heavy third-party headers" ON)
set(SLOTS_PCH_COMMON
  <algorithm> <array> <cstdint> <filesystem> <functional> <map> <memory> <optional>
  <set> <string> <string_view> <unordered_map> <utility> <vector>
  <nlohmann/json.hpp>)

# Gives `target` the precompiled headers of `pch_owner` (which compiles them once
# for every target sharing them), or precompiles `headers` for `target` itself
# when it is its own owner. The targets sharing must compile with the same flags;
# the compiler refuses a header compiled otherwise (-Winvalid-pch, an error here).
function(slots_precompile target pch_owner)
  if(NOT SLOTS_PRECOMPILED_HEADERS)
    return()
  endif()
  if(target STREQUAL pch_owner)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  else()
    target_precompile_headers(${target} REUSE_FROM ${pch_owner})
  endif()
endfunction()

# Unity builds of the libraries and the tool: each compiles its files in
# batches, several files to one translation unit, so the headers they share
# are parsed once a batch instead of once a file. Files of a batch share one
# translation unit: two files of a target must not define the same name at
# file scope, even inside their anonymous namespaces. A file that cannot join
# a batch carries SKIP_UNITY_BUILD_INCLUSION with its reason where it is set.
option(SLOTS_UNITY_LIBRARIES "Compile the libraries and the tool in batches of files (unity build)" ON)
set(SLOTS_UNITY_LIBRARY_BATCH 8 CACHE STRING "Library files in one unity translation unit")

# Compiles `target` in unity batches when SLOTS_UNITY_LIBRARIES is on.
function(slots_unity target)
  if(SLOTS_UNITY_LIBRARIES)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${SLOTS_UNITY_LIBRARY_BATCH})
  endif()
endfunction()
