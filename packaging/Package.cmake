# The Debian package korvix_VERSION_ARCH.deb: `cpack -G DEB` in the build folder (or
# scripts/build-package.sh) packs what `cmake --install` puts into /usr, with Depends computed
# from the binaries by dpkg-shlibdeps, and the copyright file, the changelog and the manual
# pages Debian asks for.
include(GNUInstallDirs)

# Compressed as Debian wants them: gzip -9n, without a time stamp, so the package is the same
# from build to build.
set(package_docs)
foreach(doc changelog korvix.1 korvix-cli.1)
  set(out ${CMAKE_BINARY_DIR}/packaging/${doc}.gz)
  add_custom_command(OUTPUT ${out}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
                     COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/${doc} > ${out}
                     DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${doc} VERBATIM)
  list(APPEND package_docs ${out})
endforeach()
add_custom_target(korvix_package_docs ALL DEPENDS ${package_docs})

install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korvix)
install(FILES ${CMAKE_BINARY_DIR}/packaging/korvix.1.gz ${CMAKE_BINARY_DIR}/packaging/korvix-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
file(GLOB python_examples ${CMAKE_SOURCE_DIR}/examples/python/*.py)
install(FILES ${python_examples} DESTINATION ${CMAKE_INSTALL_DATADIR}/korvix/examples/python)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Korvix developers <korvix@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "engineering calculator for gasification processes")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The Python module is built for this Python 3 and imports numpy; dpkg-shlibdeps sees neither.
if(KORVIX_PYTHON_BUILT)
  execute_process(COMMAND ${KORVIX_PYTHON_EXECUTABLE} -c
                  "import sys; print('%d.%d' % sys.version_info[:2]); print('%d.%d' % (sys.version_info[0], sys.version_info[1] + 1))"
                  OUTPUT_VARIABLE python_versions OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE "\n" ";" python_versions "${python_versions}")
  list(GET python_versions 0 python_this)
  list(GET python_versions 1 python_next)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "python3 (>= ${python_this}), python3 (<< ${python_next}), python3-numpy")
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS "python3-matplotlib, python3-pandas")
endif()
# CPack puts the summary first and indents each line of the description; an empty line becomes " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Korvix describes a gasifier as four feeds and three products over 21
components. The engineer marks which quantities are unknown and which of
46 equations must hold (component and element balances, the heat balance,
five chemical equilibria, compression, formation reactions, a dew point),
and Korvix solves that square system by Newton-Raphson, then shows, saves,
exports and prints the solved streams, balances and iteration history.

The package holds the desktop program korvix, the batch program korvix-cli
(runs, parameter sweeps on all processor cores, fuel calculations), the
Python module korvix, examples and the user guide.")
include(CPack)

# The test unpacks the package the Release build makes and runs what it holds.
if(KORVIX_PACKAGE_TEST AND KORVIX_BUILD_TESTS AND TARGET korvix-cli AND TARGET korvix AND KORVIX_PYTHON_BUILT)
  add_test(NAME package.debian
           COMMAND ${CMAKE_SOURCE_DIR}/scripts/test-package.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/package-test)
  set_tests_properties(package.debian PROPERTIES TIMEOUT 600)
endif()
