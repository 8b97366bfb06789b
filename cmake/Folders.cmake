# One library target per source folder. A folder's sources are found by glob so that adding a
# file needs no edit here; CONFIGURE_DEPENDS makes ninja notice new files.
#
#   raft_folder(<name> [USES <folder>...] [PUBLIC <lib>...] [PRIVATE <lib>...]
#               [SEES <header>...] [BACKENDS])
#
# USES names the other source folders whose headers this folder includes. They are linked, and
# they are the only folders it may include: the include check reads the same list. SEES names
# engine-private headers that this folder is let include all the same; each one is a known
# exception and says so where it is declared. BACKENDS lets the folder include the libraries
# behind the engine (Bullet, Detour, SDL, GL, ImGui, curl).
function(raft_folder name)
  cmake_parse_arguments(ARG "BACKENDS" "" "USES;PUBLIC;PRIVATE;SEES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${name}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_USES} ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  else()
    # A folder with no code yet still exists as a target, so dependents can name it.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_USES} ${ARG_PUBLIC})
  endif()
  set(backends "")
  if(ARG_BACKENDS)
    set(backends BACKENDS)
  endif()
  raft_folder_rules(${name} USES ${ARG_USES} SEES ${ARG_SEES} ${backends})
endfunction()

# Records what a folder may include, for folders whose target raft_folder does not make (the
# executable in app/).
function(raft_folder_rules name)
  cmake_parse_arguments(ARG "BACKENDS" "" "USES;SEES" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY RAFT_FOLDERS ${name})
  set_property(GLOBAL PROPERTY RAFT_USES_${name} ${ARG_USES})
  set_property(GLOBAL PROPERTY RAFT_SEES_${name} ${ARG_SEES})
  if(ARG_BACKENDS)
    set_property(GLOBAL APPEND PROPERTY RAFT_BACKEND_FOLDERS ${name})
  endif()
endfunction()

# A subsystem folder of the game. Every subsystem rests on the engine, the platform stand-ins and
# the framework (event bus, services, audio); USES adds the other subsystems it calls.
function(raft_game_folder name)
  cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
  raft_folder(${name} USES engine platform framework ${ARG_USES}
    PRIVATE nlohmann_json::nlohmann_json)
  set_property(GLOBAL APPEND PROPERTY RAFT_GAME_FOLDERS ${name})
endfunction()

# Writes the folders and what each may include to <file>, in the form CheckIncludes.cmake reads.
function(raft_write_include_rules file)
  get_property(folders GLOBAL PROPERTY RAFT_FOLDERS)
  get_property(backend_folders GLOBAL PROPERTY RAFT_BACKEND_FOLDERS)
  set(text "# Written by CMake from the folders' declarations; edit those instead.\n")
  string(APPEND text "set(RAFT_FOLDERS ${folders})\n")
  string(APPEND text "set(RAFT_BACKEND_FOLDERS ${backend_folders})\n")
  foreach(folder IN LISTS folders)
    get_property(uses GLOBAL PROPERTY RAFT_USES_${folder})
    get_property(sees GLOBAL PROPERTY RAFT_SEES_${folder})
    string(APPEND text "set(RAFT_USES_${folder} ${uses})\n")
    string(APPEND text "set(RAFT_SEES_${folder} ${sees})\n")
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
endfunction()

# The layering is checked on every build: a folder includes only itself and the folders it
# declares, no engine-private header outside engine/, no backend header outside engine/ and app/,
# and no path that climbs out with "../".
function(raft_check_includes)
  set(rules ${CMAKE_BINARY_DIR}/IncludeRules.cmake)
  raft_write_include_rules(${rules})
  add_custom_target(check_includes ALL
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DRULES=${rules}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking the includes between folders" VERBATIM)
endfunction()
