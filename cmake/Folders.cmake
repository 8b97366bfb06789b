# One library target per source folder. A folder's sources are found by glob so that adding a
# file needs no edit here; CONFIGURE_DEPENDS makes ninja notice new files.
function(raft_folder name)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${name}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  else()
    # A folder with no code yet still exists as a target, so dependents can name it.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC})
  endif()
  set_property(GLOBAL APPEND PROPERTY RAFT_FOLDERS ${name})
endfunction()

# Static libraries of game folders may depend on each other in a cycle; CMake resolves that.
function(raft_folder_uses name other)
  get_target_property(type_a ${name} TYPE)
  get_target_property(type_b ${other} TYPE)
  if(type_a STREQUAL "STATIC_LIBRARY" AND type_b STREQUAL "STATIC_LIBRARY")
    target_link_libraries(${name} PUBLIC ${other})
  endif()
endfunction()

# The dependency direction is checked on every build: the engine includes no game code, game
# code includes no backend header, nothing but app includes app code.
function(raft_check_includes)
  add_custom_target(check_includes ALL
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking the include direction between folders" VERBATIM)
endfunction()
