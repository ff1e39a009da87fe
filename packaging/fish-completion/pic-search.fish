# fish completion for pic-search: its options as pic-search --help lists
# them, the series for --series, folders for --folder.
complete -c pic-search -f
complete -c pic-search -l folder -x -a '(__fish_complete_directories (commandline -ct))' -d 'search DIR, used as given'
complete -c pic-search -l series -x -a 'all 0 18 1 16 2 10-12 3' -d 'one series'
for feature in maxram maxcode ports adc adres eeprom uart usb mssp hpwm
    complete -c pic-search -l $feature -x -d (string upper $feature)' at least N'
end
complete -c pic-search -l explain -d 'list every entry with why it is listed or not'
complete -c pic-search -l csv -d "add each device's ten values, as CSV"
complete -c pic-search -l json -d "add each device's ten values, as JSON Lines"
complete -c pic-search -l full-path -d 'print each device as its full path'
complete -c pic-search -s 0 -l null -d 'end each line with a NUL instead of a line break'
complete -c pic-search -l line-buffered -d 'write each line out as it is found'
complete -c pic-search -s h -l help -d 'print the help and exit'
complete -c pic-search -s V -l version -d 'print the version and exit'
