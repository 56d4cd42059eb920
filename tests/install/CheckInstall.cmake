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
    ${share}/icons/hicolor/scalable/mimetypes/application-x-lumoquiz.svg)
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
