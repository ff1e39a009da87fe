# A Windows version resource (Properties > Details) for an executable, from
# the project's version and the licence's copyright line.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE PIC_VERSION_COPYRIGHT REGEX "^Copyright \\(c\\) ")

# Adds to `target` the version resource naming it `description`, its file
# `filename`.
function(pic_version_resource target description filename)
    set(PIC_FILE_DESCRIPTION "${description}")
    set(PIC_ORIGINAL_FILENAME "${filename}")
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/VersionResource.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
endfunction()
