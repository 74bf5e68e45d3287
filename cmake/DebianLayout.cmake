# Run by CPack after it installed the package's files into its staging folder: gives them what
# Debian's policy asks of a package and the install rules do not make. Programs without the
# compiler's notes, manual pages compressed, the copyright file and the changelog in
# /usr/share/doc/tarnwick. The changelog's newest entry must name the package's version, which is
# project()'s.
find_program(GZIP gzip REQUIRED)
find_program(STRIP strip REQUIRED)
find_program(PARSE_CHANGELOG dpkg-parsechangelog REQUIRED)

set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(changelog ${CPACK_TARNWICK_PACKAGING_DIR}/changelog)

execute_process(COMMAND ${PARSE_CHANGELOG} -l ${changelog} -S Version
                OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT version STREQUAL CPACK_PACKAGE_VERSION)
    message(FATAL_ERROR "${changelog} begins with version ${version}, the package is ${CPACK_PACKAGE_VERSION}: "
                        "add an entry for ${CPACK_PACKAGE_VERSION}")
endif()

# CPack stripped the symbols; the compilers' version notes go as well, as Debian's own tools do.
file(GLOB programs ${root}/bin/* ${root}/libexec/${CPACK_PACKAGE_NAME}/*)
execute_process(COMMAND ${STRIP} --remove-section=.comment --remove-section=.note ${programs}
                COMMAND_ERROR_IS_FATAL ANY)

set(doc ${root}/share/doc/${CPACK_PACKAGE_NAME})
file(COPY ${CPACK_TARNWICK_PACKAGING_DIR}/copyright ${changelog} DESTINATION ${doc}
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# Compressed as Debian's tools do: best compression, no name or time stamp in the header, so the
# same files make the same package.
file(GLOB manual_pages ${root}/share/man/man*/*.[1-9])
foreach(file IN LISTS manual_pages ITEMS ${doc}/changelog)
    execute_process(COMMAND ${GZIP} -9nf ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
