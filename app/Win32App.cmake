# pic-search-tool.exe: the Win32 window, with the manifest and the
# application icon "MAINICON": the SVG rendered at 16, 24, 32 and 48 pixels
# by Debian's rsvg-convert, each size in 32-bit colour and, quantised by
# netpbm (QuantiseIcon.cmake), in 256 colours for 8-bit displays; at 64 in
# 32-bit colour and at 256 as a PNG image, for the taskbar and Explorer at
# high scales; all packed by icotool.
find_program(PIC_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(PIC_ICOTOOL icotool REQUIRED)
set(PIC_ICON_SVG ${CMAKE_CURRENT_SOURCE_DIR}/icons/orbis-pic-search-tool.svg)
set(PIC_ICO ${CMAKE_CURRENT_BINARY_DIR}/orbis-pic-search-tool.ico)
set(PIC_ICO_PNGS)
set(PIC_ICO_PALETTE_PNGS)
set(PIC_ICO_COMMANDS)
foreach(size 16 24 32 48)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/icon-${size}.png)
    set(palette_png ${CMAKE_CURRENT_BINARY_DIR}/icon-${size}-256.png)
    list(APPEND PIC_ICO_PNGS ${png})
    list(APPEND PIC_ICO_PALETTE_PNGS ${palette_png})
    list(APPEND PIC_ICO_COMMANDS COMMAND ${PIC_RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
                                         ${PIC_ICON_SVG}
                                 COMMAND ${CMAKE_COMMAND} -DIN=${png} -DOUT=${palette_png}
                                         -P ${CMAKE_CURRENT_SOURCE_DIR}/QuantiseIcon.cmake)
endforeach()
set(PIC_ICO_64 ${CMAKE_CURRENT_BINARY_DIR}/icon-64.png)
set(PIC_ICO_256 ${CMAKE_CURRENT_BINARY_DIR}/icon-256.png)
list(APPEND PIC_ICO_COMMANDS
     COMMAND ${PIC_RSVG_CONVERT} -w 64 -h 64 -o ${PIC_ICO_64} ${PIC_ICON_SVG}
     COMMAND ${PIC_RSVG_CONVERT} -w 256 -h 256 -o ${PIC_ICO_256} ${PIC_ICON_SVG})
# Each -b sets the depth of the images after it; icotool would otherwise
# give a palette image of 16 colours or fewer only 4 or 1 bits.
add_custom_command(
    OUTPUT ${PIC_ICO}
    ${PIC_ICO_COMMANDS}
    COMMAND ${PIC_ICOTOOL} -c -o ${PIC_ICO} -b 32 ${PIC_ICO_PNGS} ${PIC_ICO_64} -b 8
            ${PIC_ICO_PALETTE_PNGS} -r ${PIC_ICO_256}
    DEPENDS ${PIC_ICON_SVG} ${CMAKE_CURRENT_SOURCE_DIR}/QuantiseIcon.cmake
    COMMENT "Rendering the application icon"
    VERBATIM)

set(PIC_RESOURCE_ICON ${PIC_ICO})
configure_file(Win32Resources.rc.in ${CMAKE_CURRENT_BINARY_DIR}/pic-search-tool.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/pic-search-tool.rc PROPERTIES
                            OBJECT_DEPENDS "${PIC_ICO};${PIC_WIN32_MANIFEST}")
add_executable(pic-search-tool WIN32 Win32Main.cpp ${CMAKE_CURRENT_BINARY_DIR}/pic-search-tool.rc)
target_link_libraries(pic-search-tool PRIVATE pic_win32ui pic_warnings)
pic_version_resource(pic-search-tool "Orbis PIC Search Tool" pic-search-tool.exe)
