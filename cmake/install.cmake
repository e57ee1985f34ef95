# `cmake --install build` puts the two programs and their manual pages in
# place (under CMAKE_INSTALL_PREFIX, /usr/local by default).
include(GNUInstallDirs)
set(dialsheet_man ${CMAKE_CURRENT_LIST_DIR}/../docs/man)
install(TARGETS list2html vcf2list RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${dialsheet_man}/list2html.1 ${dialsheet_man}/vcf2list.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
