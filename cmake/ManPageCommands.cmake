# Writes the help2man include file of tarnwick-cli's man page: a COMMANDS section holding each
# subcommand's own --help, so the page describes every option. Run at build time:
#   cmake -DCLI=path/to/tarnwick-cli -DCOMMANDS="url;extract;..." -DOUTPUT=file -P ManPageCommands.cmake
set(text "[COMMANDS]\n")
foreach(command IN LISTS COMMANDS)
    execute_process(COMMAND ${CLI} ${command} --help OUTPUT_VARIABLE help RESULT_VARIABLE status TIMEOUT 60)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${CLI} ${command} --help failed: ${status}")
    endif()
    # roff: a backslash is written \e; a line may not begin with a control character.
    string(REPLACE "\\" "\\e" help "${help}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
    string(APPEND text ".SS ${command}\n.nf\n${help}.fi\n")
endforeach()
file(WRITE ${OUTPUT} "${text}")
