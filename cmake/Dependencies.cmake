# How each Debian package is found. Bullet uses CMake's own FindBullet module: the package's
# config file is broken, so CMAKE_FIND_PACKAGE_PREFER_CONFIG must stay off.
find_package(PkgConfig REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(SDL2 REQUIRED)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED)
find_package(Bullet REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenSSL 3 REQUIRED)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_package(CURL REQUIRED)
# The local web servers of the tests; its compiled library needs its pkg-config switches.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# spdlog as a compiled library with the system fmt, never header-only.
add_library(raft_spdlog INTERFACE)
target_link_libraries(raft_spdlog INTERFACE spdlog::spdlog fmt::fmt)
add_library(raft::spdlog ALIAS raft_spdlog)

add_library(raft_bullet INTERFACE)
target_include_directories(raft_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(raft_bullet INTERFACE ${BULLET_LIBRARIES})
add_library(raft::bullet ALIAS raft_bullet)

# Recast/Detour ship neither a CMake nor a pkg-config file.
find_path(DETOUR_INCLUDE_DIR DetourNavMesh.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(raft_detour INTERFACE)
target_include_directories(raft_detour SYSTEM INTERFACE ${DETOUR_INCLUDE_DIR})
target_link_libraries(raft_detour INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
add_library(raft::detour ALIAS raft_detour)
