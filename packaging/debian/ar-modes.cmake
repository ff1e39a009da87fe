# Run by CPack on each package it made: every member of the .deb's ar
# archive gets mode 644. CPack takes the members' modes from files it writes
# under the build's umask, so builds under 0002 and 0022 gave other bytes.
# A file that is no whole archive fails the step and is taken away.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    file(SIZE "${package}" size)
    set(at 8) # past the archive's "!<arch>\n"
    while(at LESS size)
        # A member's header: name 16, time 12, owner 6, group 6, mode 8,
        # size 10, "`\n" 2; its data follows, padded to an even length.
        math(EXPR modeAt "${at} + 40")
        math(EXPR sizeAt "${at} + 48")
        file(READ "${package}" field OFFSET ${sizeAt} LIMIT 10)
        string(STRIP "${field}" memberSize)
        if(NOT memberSize MATCHES "^[0-9]+$")
            file(REMOVE "${package}") # no package half made
            message(FATAL_ERROR "ar-modes.cmake: ${package} is no ar archive at byte ${at}")
        endif()
        execute_process(COMMAND printf "100644  "
                        COMMAND dd "of=${package}" bs=1 seek=${modeAt} conv=notrunc status=none
                        COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR at "${at} + 60 + ${memberSize} + ${memberSize} % 2")
    endwhile()
    # The last member's padding may be left out; its data may not.
    math(EXPR end "${size} + 1")
    if(at GREATER end)
        file(REMOVE "${package}")
        message(FATAL_ERROR "ar-modes.cmake: ${package} is no ar archive at byte ${size}")
    endif()
endforeach()
