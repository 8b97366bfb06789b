# Fails when a file includes something its folder must not see.
#   cmake -DROOT=<source tree> -DRULES=<rules file> -P CheckIncludes.cmake
# The rules file (written by raft_write_include_rules) lists the folders, what each declares it
# uses (RAFT_USES_<folder>), the engine-private headers it is let include (RAFT_SEES_<folder>) and
# the folders that may include backend headers (RAFT_BACKEND_FOLDERS).
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT OR NOT RULES)
  message(FATAL_ERROR "CheckIncludes.cmake needs -DROOT=<source tree> and -DRULES=<rules file>")
endif()
include(${RULES})

# The libraries behind the engine: only the engine and the executable talk to them.
set(backend "^(bullet/|btBullet|BulletCollision|BulletDynamics|LinearMath|recastnavigation/|Detour|Recast|SDL|GL/|imgui|backends/|stb_|curl/|httplib|CLI/|spdlog/)")
# Headers that only the engine's own sources include: the physics and navigation worlds, the
# interface internals and the runtime's bookkeeping.
set(private_headers
  engine/physics/PhysicsWorld.h
  engine/navigation/NavWorld.h
  engine/ui/UiInternal.h
  engine/core/RuntimeBookkeeping.h)

set(errors "")
foreach(folder IN LISTS RAFT_FOLDERS)
  set(allowed ${folder} ${RAFT_USES_${folder}})
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.hpp ${ROOT}/${folder}/*.cpp)
  list(SORT files)
  foreach(f IN LISTS files)
    file(RELATIVE_PATH rel ${ROOT} ${f})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
        continue()
      endif()
      set(path "${CMAKE_MATCH_1}")
      string(STRIP "${line}" shown)
      if(path MATCHES "(^|/)\\.\\.(/|$)")
        string(APPEND errors "  ${rel}: ${shown} (a path with \"../\": name it from the tree's root)\n")
        continue()
      endif()
      if(path MATCHES "^([^/]+)/")
        set(top "${CMAKE_MATCH_1}")
        if(top IN_LIST RAFT_FOLDERS AND NOT top IN_LIST allowed)
          string(APPEND errors "  ${rel}: ${shown} (${folder} does not declare ${top})\n")
          continue()
        endif()
      endif()
      if(path IN_LIST private_headers AND NOT folder STREQUAL "engine"
         AND NOT path IN_LIST RAFT_SEES_${folder})
        string(APPEND errors "  ${rel}: ${shown} (engine-private header)\n")
        continue()
      endif()
      if(path MATCHES "${backend}" AND NOT folder IN_LIST RAFT_BACKEND_FOLDERS)
        string(APPEND errors "  ${rel}: ${shown} (backend header outside engine/ and app/)\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(errors)
  message(FATAL_ERROR "Includes against the layering between folders:\n${errors}")
endif()
