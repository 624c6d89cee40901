# A room is a folder whose sources form one library. Files are picked up by
# glob so adding a file needs no edit here; CONFIGURE_DEPENDS re-globs on build.
function(slots_room target dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
  else()
    add_library(${target} STATIC ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  slots_unity(${target})
endfunction()
