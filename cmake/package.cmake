# The release ZIP of the Windows programs:
#   cmake --build build-win --target package
# makes build-win/dialsheet-VERSION-win32.zip with one folder that holds the
# two programs, the read-me for Windows users and the example template.
#
# Its files form a component of their own, so install rules made for other
# platforms' layouts (bin/, manual pages) stay out of the ZIP.
if(WIN32)
  set(dialsheet_zip windows_zip)
  install(TARGETS list2html vcf2list RUNTIME DESTINATION . COMPONENT ${dialsheet_zip})
  install(FILES ${PROJECT_SOURCE_DIR}/docs/windows/ReadMe.txt ${PROJECT_SOURCE_DIR}/examples/DialSheet0.html
          DESTINATION . COMPONENT ${dialsheet_zip})

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME dialsheet)
  set(CPACK_PACKAGE_FILE_NAME dialsheet-${PROJECT_VERSION}-win32)
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};${dialsheet_zip};/")
  set(CPACK_STRIP_FILES ON)
  include(CPack)
endif()
