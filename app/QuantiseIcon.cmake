# The 256-colour copy of one rendered icon image, for icotool to store as an
# 8-bit palette image: its alpha cut to fully off or on at icotool's mask
# threshold (128 and up opaque), as icotool keeps a palette only for an image
# whose pixels are each fully transparent or fully opaque, and its colours
# quantised to at most 255: icotool blackens the transparent pixels, which
# may add one.
#   cmake -DIN=icon-16.png -DOUT=icon-16-256.png -P QuantiseIcon.cmake
# Netpbm's programs write to standard output, hence a script and not a
# custom command: execute_process pipes them and fails on any of them.
foreach(program pngtopam pnmquant pamthreshold pamtopnm pnmtopng)
    find_program(PIC_${program} ${program} REQUIRED)
endforeach()
execute_process(COMMAND ${PIC_pngtopam} ${IN}
                COMMAND ${PIC_pnmquant} -quiet 255
                OUTPUT_FILE ${OUT}.ppm COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${PIC_pngtopam} -alpha ${IN}
                COMMAND ${PIC_pamthreshold} -simple -threshold=0.5
                COMMAND ${PIC_pamtopnm}
                OUTPUT_FILE ${OUT}.mask.pbm COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${PIC_pnmtopng} -alpha=${OUT}.mask.pbm ${OUT}.ppm
                OUTPUT_FILE ${OUT} COMMAND_ERROR_IS_FATAL ANY)
