# What `cmake --install` puts under the prefix: the game in bin/, its designer data in
# share/raft/content/, a desktop entry and its icon where desktops look for them. The game finds
# its content from its own path (bin/../share/raft/content), so the prefix may be moved or chosen
# only at install time.
include(GNUInstallDirs)

# The same identifier as kIdentifier in app/Options.h: the desktop entry and the icon carry it.
set(RAFT_IDENTIFIER com.quillmere.raft)
set(RAFT_CONTENT_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/raft/content)

if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
  file(RELATIVE_PATH raft_content_from_exe ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/raft/content)
else()
  file(RELATIVE_PATH raft_content_from_exe /${CMAKE_INSTALL_BINDIR} /${RAFT_CONTENT_INSTALL_DIR})
endif()
target_compile_definitions(content PRIVATE RAFT_CONTENT_FROM_EXECUTABLE="${raft_content_from_exe}")

install(TARGETS raft RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/data DESTINATION ${RAFT_CONTENT_INSTALL_DIR}
        FILES_MATCHING PATTERN "*.json")
install(FILES ${PROJECT_SOURCE_DIR}/packaging/raft.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME ${RAFT_IDENTIFIER}.png)
# The entry names the game by its full installed path, which is known only at install time (the
# prefix can be given to `cmake --install`), so it is written then.
install(CODE "
  set(RAFT_IDENTIFIER \"${RAFT_IDENTIFIER}\")
  set(RAFT_DESKTOP_EXEC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/raft\")
  if(IS_ABSOLUTE \"${CMAKE_INSTALL_BINDIR}\")
    set(RAFT_DESKTOP_EXEC \"${CMAKE_INSTALL_BINDIR}/raft\")
  endif()
  if(RAFT_DESKTOP_EXEC MATCHES \" \")
    set(RAFT_DESKTOP_EXEC \"\\\"\${RAFT_DESKTOP_EXEC}\\\"\")
  endif()
  set(raft_entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/${RAFT_IDENTIFIER}.desktop\")
  message(STATUS \"Installing: \${raft_entry}\")
  configure_file(\"${PROJECT_SOURCE_DIR}/packaging/raft.desktop.in\" \"\${raft_entry}\" @ONLY)
")
