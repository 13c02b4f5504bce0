# `cmake --install`: the program folder below lib/orvik (program, libraries, plug-ins, Quorvane,
# data set; the skins are installed by their own rule), a launcher in bin, the desktop entry, the
# program icon and the MIME types of the project files.
include(GNUInstallDirs)
set(ORVIK_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/orvik)

install(TARGETS Orvik platform plugincommon
  RUNTIME DESTINATION ${ORVIK_PROGRAM_DIR}
  LIBRARY DESTINATION ${ORVIK_PROGRAM_DIR})
if(TARGET quorvane)
  install(TARGETS quorvane LIBRARY DESTINATION ${ORVIK_PROGRAM_DIR})
endif()
foreach(_plugin rasterplug vectorplug filterplug)
  if(TARGET ${_plugin})
    install(TARGETS ${_plugin} LIBRARY DESTINATION ${ORVIK_PROGRAM_DIR}/plugins)
  endif()
endforeach()
# The skins the skin manager finds beside the program.
install(FILES ${ORVIK_STANDARD_SKIN} DESTINATION ${ORVIK_PROGRAM_DIR}/skins)
# Read-only for everyone: the first start copies it into the user's data folder.
install(DIRECTORY ${ORVIK_DATASET_DIR} DESTINATION ${ORVIK_PROGRAM_DIR}
  FILE_PERMISSIONS OWNER_READ GROUP_READ WORLD_READ
  DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The user's guide, named by "HelpFile" and "EmailHelpFile".
install(FILES ${ORVIK_MANUAL} DESTINATION ${ORVIK_PROGRAM_DIR}/doc)

install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(CREATE_LINK ../${ORVIK_PROGRAM_DIR}/Orvik \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/orvik\" SYMBOLIC)
")
install(FILES ${CMAKE_SOURCE_DIR}/data/orvik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/orvik.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/data/orvik-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME orvik.xml)
