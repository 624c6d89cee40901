# A room is a folder whose sources form one library. Files are picked up by
# glob so adding a file needs no edit here; CONFIGURE_DEPENDS re-globs on build.
# EXCLUDE names files of the folder (relative to it) that another library builds.
function(slots_room target dir)
  cmake_parse_arguments(PARSE_ARGV 2 room "" "" EXCLUDE)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(excluded ${room_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${dir}/${excluded})
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
  else()
    add_library(${target} STATIC ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  slots_unity(${target})
endfunction()
