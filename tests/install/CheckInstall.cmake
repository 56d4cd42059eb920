# cmake -D BUILD_DIR=… -D PREFIX=… -D BINDIR=… -D PROGRAM_DIR=… -D DATADIR=…
#       -D WITH_BROWSER=0|1 -D WITH_PNG=0|1 -P CheckInstall.cmake
set(failures "")
macro(fail)
    string(APPEND failures "  ${ARGN}\n")
endmacro()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}${err}")
endif()

set(prog ${PREFIX}/${PROGRAM_DIR})
set(share ${PREFIX}/${DATADIR})
set(expected
    ${prog}/LumoCalc ${prog}/LumoQuiz ${prog}/LumoCode ${prog}/lumo ${prog}/lumocheck ${prog}/lumosheet ${prog}/lumotmpl.dll
    ${prog}/RC5/DirectCOM.dll ${prog}/RC5/vbRichClient5.dll ${prog}/RC5/vbRichClient5_http.dll
    ${prog}/RC5/vb_cairo_sqlite.dll
    ${prog}/help/lumo.css ${prog}/help/index.html
    ${prog}/help/lumoquiz/index.html ${prog}/help/lumoquiz/kopfdaten.html ${prog}/help/lumoquiz/fragen.html
    ${prog}/help/lumocalc/index.html ${prog}/help/lumocalc/kopfdaten.html ${prog}/help/lumocalc/aufgabe.html
    ${share}/applications/lumocalc.desktop ${share}/applications/lumoquiz.desktop ${share}/applications/lumocode.desktop
    ${share}/mime/packages/lumo.xml
    ${share}/icons/hicolor/scalable/apps/lumocalc.svg ${share}/icons/hicolor/scalable/apps/lumoquiz.svg
    ${share}/icons/hicolor/scalable/apps/lumocode.svg
    ${share}/icons/hicolor/scalable/mimetypes/application-x-lumocalc.svg
    ${share}/icons/hicolor/scalable/mimetypes/application-x-lumoquiz.svg
    ${share}/doc/lumo/copyright ${share}/doc/lumo/changelog.gz
    ${share}/man/man1/LumoCalc.1.gz ${share}/man/man1/LumoQuiz.1.gz ${share}/man/man1/LumoCode.1.gz
    ${share}/man/man1/lumo.1.gz
    ${share}/metainfo/org.example.lumo.lumocalc.metainfo.xml ${share}/metainfo/org.example.lumo.lumoquiz.metainfo.xml
    ${share}/metainfo/org.example.lumo.lumocode.metainfo.xml)
if(WITH_BROWSER)
    list(APPEND expected ${prog}/LumoBrowser)
endif()
if(WITH_PNG)
    foreach(size 16 48 256)
        list(APPEND expected ${share}/icons/hicolor/${size}x${size}/apps/lumoquiz.png
            ${share}/icons/hicolor/${size}x${size}/mimetypes/application-x-lumoquiz.png)
    endforeach()
endif()
foreach(f IN LISTS expected)
    if(NOT EXISTS ${f})
        fail("missing: ${f}")
    endif()
endforeach()

# The programs' links in bin/ are relative, so the tree can move (DESTDIR, packages).
foreach(name LumoCalc LumoQuiz LumoCode lumo)
    set(link ${PREFIX}/${BINDIR}/${name})
    if(NOT IS_SYMLINK ${link})
        fail("not a symlink: ${link}")
        continue()
    endif()
    file(READ_SYMLINK ${link} target)
    if(IS_ABSOLUTE "${target}")
        fail("absolute link: ${link} -> ${target}")
    endif()
    file(REAL_PATH ${link} resolved)
    file(REAL_PATH ${prog}/${name} wanted)
    if(NOT resolved STREQUAL wanted)
        fail("${link} leads to ${resolved}, not ${wanted}")
    endif()
endforeach()

# A build folder left in an installed program's search path would make it
# load the build tree's libraries.
find_program(READELF readelf)
if(READELF)
    foreach(file ${prog}/LumoQuiz ${prog}/lumo ${prog}/RC5/vbRichClient5.dll)
        execute_process(COMMAND ${READELF} -d ${file} OUTPUT_VARIABLE dynamic)
        string(REGEX MATCHALL "\\((RPATH|RUNPATH)\\)[^\n]*" paths "${dynamic}")
        if(paths MATCHES "${BUILD_DIR}")
            fail("${file} searches the build folder: ${paths}")
        endif()
    endforeach()
endif()

# Started through its link, the installed LumoQuiz must bind RC5/ and read
# lumotmpl.dll from its program folder and paint its window.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LUMO_EXIT_AFTER_FIRST_PAINT=1 XDG_CONFIG_HOME=${PREFIX}/config
        ${PREFIX}/${BINDIR}/LumoQuiz
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
    fail("installed LumoQuiz ended with ${rc}: ${out}${err}")
endif()
execute_process(COMMAND ${PREFIX}/${BINDIR}/lumo list ${prog}/lumotmpl.dll
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "lumo-[0-9.]+\\.js")
    fail("installed lumo list failed (${rc}): ${out}${err}")
endif()

# The copyright file names what the framework archive carries besides our files.
file(READ ${share}/doc/lumo/copyright copyright)
if(out MATCHES "jquery" AND NOT copyright MATCHES "jQuery")
    fail("the framework archive carries jQuery, the copyright file does not name it")
endif()
if(NOT copyright MATCHES "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")
    fail("copyright: not in the machine-readable format")
endif()

# Compressed documents as Debian wants them: gzip -9n, no file name, no time.
foreach(f ${share}/doc/lumo/changelog.gz ${share}/man/man1/LumoCalc.1.gz ${share}/man/man1/LumoQuiz.1.gz
        ${share}/man/man1/LumoCode.1.gz ${share}/man/man1/lumo.1.gz)
    if(EXISTS ${f})
        file(READ ${f} header LIMIT 10 HEX)
        # magic 1f8b, deflate 08, flags 00 (no name), time 00000000, best compression 02
        if(NOT header MATCHES "^1f8b08000000000002")
            fail("${f}: not compressed with gzip -9n (header ${header})")
        endif()
    endif()
endforeach()

# lumo's manual page is its own help text: every line of "lumo --help" is in it.
find_program(GZIP gzip)
if(GZIP AND EXISTS ${share}/man/man1/lumo.1.gz)
    execute_process(COMMAND ${PREFIX}/${BINDIR}/lumo --help RESULT_VARIABLE rc OUTPUT_VARIABLE help)
    execute_process(COMMAND ${GZIP} -dc ${share}/man/man1/lumo.1.gz OUTPUT_VARIABLE page)
    # roff back to text: minus signs, backslashes, fonts, line-start guards.
    string(REPLACE "\\-" "-" page "${page}")
    string(REPLACE "\\fB" "" page "${page}")
    string(REPLACE "\\fR" "" page "${page}")
    string(REPLACE "\\&" "" page "${page}")
    string(REPLACE "\\e" "\\" page "${page}")
    string(REPLACE "\r" "" help "${help}")
    set(lines_checked 0)
    while(NOT help STREQUAL "")
        string(FIND "${help}" "\n" end)
        if(end EQUAL -1)
            set(line "${help}")
            set(help "")
        else()
            string(SUBSTRING "${help}" 0 ${end} line)
            math(EXPR next "${end} + 1")
            string(SUBSTRING "${help}" ${next} -1 help)
        endif()
        string(REGEX REPLACE "^Aufruf: " "" line "${line}")
        string(STRIP "${line}" line)
        if(line STREQUAL "" OR line STREQUAL "Befehle:")
            continue()
        endif()
        string(FIND "${page}" "\n${line}\n" at)
        if(at EQUAL -1)
            fail("lumo.1 lacks the help line: ${line}")
        endif()
        math(EXPR lines_checked "${lines_checked} + 1")
    endwhile()
    if(NOT rc EQUAL 0 OR lines_checked LESS 10)
        fail("lumo --help gave ${lines_checked} lines (${rc})")
    endif()
endif()

# The software centres' metadata: valid, one component per program, whose
# launcher exists and whose media types are the ones the MIME file declares.
file(READ ${share}/mime/packages/lumo.xml mime_xml)
string(REGEX MATCHALL "<mime-type type=\"[^\"]+\"" declared "${mime_xml}")
string(REGEX REPLACE "<mime-type type=\"([^\"]+)\"" "\\1" declared "${declared}")
set(provided "")
foreach(component LumoCalc LumoQuiz LumoCode)
    string(TOLOWER ${component} entry)
    set(metainfo ${share}/metainfo/org.example.lumo.${entry}.metainfo.xml)
    if(NOT EXISTS ${metainfo})
        continue()
    endif()
    file(READ ${metainfo} xml)
    if(NOT xml MATCHES "<launchable type=\"desktop-id\">${entry}.desktop</launchable>"
            OR NOT EXISTS ${share}/applications/${entry}.desktop)
        fail("${component} metainfo: no launchable ${entry}.desktop")
    endif()
    if(NOT xml MATCHES "<caption>[^<]+</caption>")
        fail("${component} metainfo: a screenshot without caption")
    endif()
    string(REGEX MATCHALL "<mediatype>[^<]+</mediatype>" types "${xml}")
    string(REGEX REPLACE "</?mediatype>" "" types "${types}")
    list(APPEND provided ${types})
endforeach()
list(SORT declared)
list(SORT provided)
if(NOT declared STREQUAL provided)
    fail("metainfo media types '${provided}' are not the MIME file's '${declared}'")
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
    execute_process(COMMAND ${APPSTREAMCLI} validate --no-color --no-net --strict --pedantic
            ${share}/metainfo/org.example.lumo.lumocalc.metainfo.xml
            ${share}/metainfo/org.example.lumo.lumoquiz.metainfo.xml
            ${share}/metainfo/org.example.lumo.lumocode.metainfo.xml
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR "${out}${err}" MATCHES "(^|\n) *[EWIP]: ")
        fail("appstreamcli validate: ${out}${err}")
    endif()
else()
    message(STATUS "appstreamcli not found (Debian package appstream): metadata not validated")
endif()

find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
    foreach(entry lumocalc lumoquiz lumocode)
        execute_process(COMMAND ${VALIDATE} ${share}/applications/${entry}.desktop
            RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
        if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
            fail("desktop-file-validate ${entry}.desktop: ${out}${err}")
        endif()
    endforeach()
else()
    message(STATUS "desktop-file-validate not found (Debian package desktop-file-utils): entries not validated")
endif()
foreach(entry lumocalc lumoquiz)
    file(STRINGS ${share}/applications/${entry}.desktop lines)
    if(NOT lines MATCHES "Exec=Lumo[A-Za-z]+ %f")
        fail("${entry}.desktop: Exec takes no file (%f)")
    endif()
    if(NOT lines MATCHES "Categories=Education[^A-Za-z]")
        fail("${entry}.desktop: not in the category Education")
    endif()
endforeach()

# The databases a desktop builds from these files, and what xdg-mime reads from them.
find_program(UPDATE_MIME update-mime-database)
find_program(UPDATE_DESKTOP update-desktop-database)
find_program(XDG_MIME xdg-mime)
find_program(MIMETYPE mimetype)
if(UPDATE_MIME AND UPDATE_DESKTOP AND XDG_MIME AND MIMETYPE)
    execute_process(COMMAND ${UPDATE_MIME} ${share}/mime RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR err MATCHES "[Ee]rror|[Ww]arning")
        fail("update-mime-database: ${err}")
    endif()
    execute_process(COMMAND ${UPDATE_DESKTOP} ${share}/applications RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        fail("update-desktop-database: ${err}")
    endif()
    set(xdg_env ${CMAKE_COMMAND} -E env XDG_DATA_DIRS=${share} XDG_DATA_HOME=${PREFIX}/data-home
        XDG_CONFIG_HOME=${PREFIX}/config --unset=XDG_CURRENT_DESKTOP --unset=DESKTOP_SESSION)
    find_program(SQLITE sqlite3)
    foreach(kind lumoquiz lumocalc)
        set(doc ${PREFIX}/Beispiel.${kind})
        if(SQLITE)
            execute_process(COMMAND ${SQLITE} ${doc} "CREATE TABLE head(headTitle TEXT);")
        else()
            file(WRITE ${doc} "")
        endif()
        execute_process(COMMAND ${xdg_env} ${XDG_MIME} query filetype ${doc}
            OUTPUT_VARIABLE type OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT type STREQUAL "application/x-${kind}")
            fail("xdg-mime query filetype ${doc}: '${type}'")
        endif()
        execute_process(COMMAND ${xdg_env} ${XDG_MIME} query default application/x-${kind}
            OUTPUT_VARIABLE app OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT app STREQUAL "${kind}.desktop")
            fail("xdg-mime query default application/x-${kind}: '${app}'")
        endif()
    endforeach()
else()
    message(STATUS "update-mime-database, update-desktop-database, xdg-mime or mimetype missing: MIME types not checked")
endif()

if(failures)
    message(FATAL_ERROR "installed tree in ${PREFIX}:\n${failures}")
endif()
message(STATUS "installed tree in ${PREFIX} is complete")
