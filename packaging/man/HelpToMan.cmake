# cmake -D LUMO=<lumo executable> -D TEMPLATE=lumo.1.in -D OUTPUT=lumo.1
#       -D PROJECT_VERSION=… -D LUMO_RELEASE_DATE=… -P HelpToMan.cmake
# The manual page of lumo, made from its own "lumo --help" so that the two
# cannot drift apart: the "Aufruf:" line becomes the synopsis, each
# "  lumo …" line a command and each line indented further its summary. Any
# other line is kept as a paragraph, so nothing the help says is lost.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${LUMO} --help
    RESULT_VARIABLE rc OUTPUT_VARIABLE help ERROR_VARIABLE err TIMEOUT 30)
if(NOT rc EQUAL 0 OR help STREQUAL "")
    message(FATAL_ERROR "${LUMO} --help failed (${rc}): ${err}")
endif()

# Text as roff reads it: a backslash is \e, a minus before an option or
# standing alone is \-, and a line may not start with a control character.
# The help holds ";" and brackets, so it is walked as a string, never as a
# CMake list.
function(roff_text text out)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REGEX REPLACE "(^|[ [|(])--" "\\1\\\\-\\\\-" text "${text}")
    string(REGEX REPLACE "(^|[ [|(])-" "\\1\\\\-" text "${text}")
    if(text MATCHES "^[.']")
        set(text "\\&${text}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE "\r" "" help "${help}")
set(LUMO_SYNOPSIS "")
set(LUMO_COMMANDS "")
while(NOT help STREQUAL "")
    string(FIND "${help}" "\n" end)
    if(end EQUAL -1)
        set(line "${help}")
        set(help "")
    else()
        string(SUBSTRING "${help}" 0 ${end} line)
        math(EXPR rest "${end} + 1")
        string(SUBSTRING "${help}" ${rest} -1 help)
    endif()
    if(line MATCHES "^Aufruf: (.*)$")
        roff_text("${CMAKE_MATCH_1}" text)
        string(REGEX REPLACE "^lumo " "\\\\fBlumo\\\\fR " text "${text}")
        string(APPEND LUMO_SYNOPSIS "${text}\n")
    elseif(line MATCHES "^  lumo (.*)$")
        roff_text("${CMAKE_MATCH_1}" text)
        string(APPEND LUMO_COMMANDS ".TP\n\\fBlumo\\fR ${text}\n")
    elseif(line MATCHES "^   +(.*)$")
        roff_text("${CMAKE_MATCH_1}" text)
        string(APPEND LUMO_COMMANDS "${text}\n")
    elseif(line MATCHES "^Befehle:$" OR line MATCHES "^ *$")
        # The section heading says it.
    else()
        string(STRIP "${line}" line)
        roff_text("${line}" text)
        string(APPEND LUMO_COMMANDS ".PP\n${text}\n")
    endif()
endwhile()
if(LUMO_SYNOPSIS STREQUAL "" OR LUMO_COMMANDS STREQUAL "")
    message(FATAL_ERROR "${LUMO} --help shows no usage line or no commands")
endif()
string(STRIP "${LUMO_SYNOPSIS}" LUMO_SYNOPSIS)
string(STRIP "${LUMO_COMMANDS}" LUMO_COMMANDS)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
