# Runs the include check on small trees and fails unless each tree gets the verdict it should.
#   cmake -DCHECK=<CheckIncludes.cmake> -DWORK=<scratch folder> -P IncludeCheckTest.cmake
# Every case is the same clean tree plus one file; a case that breaks a rule must be reported with
# exactly its own line, and nothing else in the tree may be reported alongside it.
cmake_minimum_required(VERSION 3.25)
if(NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "IncludeCheckTest.cmake needs -DCHECK=<check script> and -DWORK=<folder>")
endif()

# The folders of the small tree, written as CMake writes the real ones: the items declare the
# player, the player declares only the engine, and the executable may use the backends.
set(rules [=[
set(RAFT_FOLDERS engine;player;items;app)
set(RAFT_BACKEND_FOLDERS engine;app)
set(RAFT_USES_engine )
set(RAFT_SEES_engine )
set(RAFT_USES_player engine)
set(RAFT_SEES_player )
set(RAFT_USES_items engine;player)
set(RAFT_SEES_items )
set(RAFT_USES_app engine;items)
set(RAFT_SEES_app )
]=])

# A tree that keeps every rule: engine sources see their private headers and the backends, a
# folder includes itself and what it declares, the executable drives the runtime.
set(clean_files
  "engine/physics/PhysicsWorld.h|#include <btBulletDynamicsCommon.h>"
  "engine/physics/Collider.cpp|#include \"engine/physics/PhysicsWorld.h\""
  "engine/core/Runtime.h|#include \"engine/core/Scene.h\""
  "engine/core/RuntimeBookkeeping.h|#include \"engine/core/Runtime.h\""
  "engine/core/GameObject.cpp|#include \"engine/core/RuntimeBookkeeping.h\""
  "player/Unit.h|#include <vector>\n#include \"engine/core/GameObject.h\""
  "items/Inventory.h|#include \"player/Unit.h\""
  "items/Inventory.cpp|#include \"items/Inventory.h\"\n#include <nlohmann/json.hpp>"
  "app/main.cpp|#include <SDL2/SDL.h>\n#include \"engine/core/Runtime.h\"\n#include \"items/Inventory.h\"")

# name | file added to the clean tree | its include line | the line the check must report
# (empty: the tree passes).
set(cases
  "clean tree passes|||"
  "a declared folder passes|items/Bag.cpp|#include \"player/Unit.h\"|"
  "a folder includes a folder it does not declare|player/Look.cpp|#include \"items/Inventory.h\"|player/Look.cpp: #include \"items/Inventory.h\" (player does not declare items)"
  "with angle brackets and spaces|player/Look.cpp|  #  include  <items/Inventory.h>|player/Look.cpp: #  include  <items/Inventory.h> (player does not declare items)"
  "the engine includes a game folder|engine/core/Scene.cpp|#include \"player/Unit.h\"|engine/core/Scene.cpp: #include \"player/Unit.h\" (engine does not declare player)"
  "a game folder includes the executable|items/Menu.cpp|#include \"app/main.h\"|items/Menu.cpp: #include \"app/main.h\" (items does not declare app)"
  "a path climbs out of its folder|items/Slot.cpp|#include \"../player/Unit.h\"|items/Slot.cpp: #include \"../player/Unit.h\" (a path with \"../\": name it from the tree's root)"
  "a path climbs back through a folder|items/Slot.cpp|#include \"items/../player/Unit.h\"|items/Slot.cpp: #include \"items/../player/Unit.h\" (a path with \"../\": name it from the tree's root)"
  "the engine climbs too|engine/core/Scene.cpp|#include \"../core/Scene.h\"|engine/core/Scene.cpp: #include \"../core/Scene.h\" (a path with \"../\": name it from the tree's root)"
  "game code includes the physics world|player/Look.cpp|#include \"engine/physics/PhysicsWorld.h\"|player/Look.cpp: #include \"engine/physics/PhysicsWorld.h\" (engine-private header)"
  "game code includes the navigation world|items/Drop.h|#include \"engine/navigation/NavWorld.h\"|items/Drop.h: #include \"engine/navigation/NavWorld.h\" (engine-private header)"
  "game code includes the interface internals|items/Panel.cpp|#include \"engine/ui/UiInternal.h\"|items/Panel.cpp: #include \"engine/ui/UiInternal.h\" (engine-private header)"
  "game code may drive the runtime|items/Loop.cpp|#include \"engine/core/Runtime.h\"|"
  "game code includes the runtime's bookkeeping|items/Loop.cpp|#include \"engine/core/RuntimeBookkeeping.h\"|items/Loop.cpp: #include \"engine/core/RuntimeBookkeeping.h\" (engine-private header)"
  "the executable includes the runtime's bookkeeping|app/Loop.cpp|#include \"engine/core/RuntimeBookkeeping.h\"|app/Loop.cpp: #include \"engine/core/RuntimeBookkeeping.h\" (engine-private header)"
  "game code includes a backend|items/Body.cpp|#include <btBulletDynamicsCommon.h>|items/Body.cpp: #include <btBulletDynamicsCommon.h> (backend header outside engine/ and app/)")

function(write_tree root)
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/Rules.cmake "${rules}")
  foreach(entry IN LISTS clean_files ARGN)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 path)
    list(GET parts 1 text)
    string(REPLACE "\\n" "\n" text "${text}")
    file(APPEND ${root}/${path} "#pragma once\n${text}\n")
  endforeach()
endfunction()

set(failures "")
set(index 0)
foreach(entry IN LISTS cases)
  math(EXPR index "${index} + 1")
  # Split by hand: list(GET) would drop the empty fields of the clean case.
  string(FIND "${entry}" "|" a)
  string(SUBSTRING "${entry}" 0 ${a} name)
  math(EXPR a "${a} + 1")
  string(SUBSTRING "${entry}" ${a} -1 rest)
  string(FIND "${rest}" "|" b)
  string(SUBSTRING "${rest}" 0 ${b} file)
  math(EXPR b "${b} + 1")
  string(SUBSTRING "${rest}" ${b} -1 rest)
  string(FIND "${rest}" "|" c)
  string(SUBSTRING "${rest}" 0 ${c} include)
  math(EXPR c "${c} + 1")
  string(SUBSTRING "${rest}" ${c} -1 expected)

  set(root ${WORK}/case${index})
  if(file)
    write_tree(${root} "${file}|${include}")
  else()
    write_tree(${root})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DRULES=${root}/Rules.cmake -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCHALL "\n  [^\n]+: #[^\n]+" reported "\n${err}")
  list(LENGTH reported count)

  if(NOT expected)
    if(NOT result EQUAL 0)
      string(APPEND failures "${name}: the check refused a tree that keeps the rules:\n${err}\n")
    endif()
    continue()
  endif()
  string(FIND "${err}" "  ${expected}\n" at)
  if(result EQUAL 0)
    string(APPEND failures "${name}: the check passed a tree with ${file}\n")
  elseif(at EQUAL -1 OR NOT count EQUAL 1)
    string(APPEND failures "${name}: expected only \"${expected}\", got:\n${err}\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
