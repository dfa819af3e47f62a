# The dialogs (gui/dialogs) and tool windows (gui/tools) go into the GUI library, with the HTML
# help inside the program's resources (shown in its help window) and installed beside it.
file(GLOB _selin_dialog_sources CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/../dialogs/*.cpp ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
target_sources(selin_gui PRIVATE ${_selin_dialog_sources})
file(GLOB _selin_help_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/help/*)
qt_add_resources(selin_gui "selin_help" PREFIX "/help"
  BASE ${PROJECT_SOURCE_DIR}/resources/help FILES ${_selin_help_files})
install(FILES ${_selin_help_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/selin/help)
