# cmake -D CPACK=… -D BUILD_DIR=… -D WORK=… -P CheckPackage.cmake
# The Debian package as a distribution takes it: cpack builds it from the
# build tree, lintian finds nothing to say about it (no error, no warning,
# no overrides), and it carries the documents Debian asks for.
set(failures "")
macro(fail)
    string(APPEND failures "  ${ARGN}\n")
endmacro()

find_program(DPKG_DEB dpkg-deb)
find_program(LINTIAN lintian)
if(NOT DPKG_DEB OR NOT LINTIAN)
    message(STATUS "dpkg-deb or lintian not found (Debian packages dpkg, lintian): package not checked")
    return()
endif()

file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
file(GLOB debs ${WORK}/*.deb)
list(LENGTH debs count)
if(NOT rc EQUAL 0 OR NOT count EQUAL 1)
    message(FATAL_ERROR "cpack -G DEB failed (${rc}), ${count} packages:\n${out}${err}")
endif()

execute_process(COMMAND ${DPKG_DEB} --contents ${debs} OUTPUT_VARIABLE contents)
foreach(path usr/share/doc/lumo/copyright usr/share/doc/lumo/changelog.gz usr/share/man/man1/lumo.1.gz
        usr/share/man/man1/LumoCalc.1.gz usr/share/man/man1/LumoQuiz.1.gz usr/share/man/man1/LumoCode.1.gz
        usr/share/metainfo/org.example.lumo.lumocalc.metainfo.xml
        usr/share/metainfo/org.example.lumo.lumoquiz.metainfo.xml
        usr/share/metainfo/org.example.lumo.lumocode.metainfo.xml)
    string(FIND "${contents}" " ./${path}\n" at)
    if(at EQUAL -1)
        fail("the package lacks /${path}")
    endif()
endforeach()

# The metadata as a software centre reads it from the unpacked package: each
# component with its desktop entry and icon.
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
    execute_process(COMMAND ${DPKG_DEB} --extract ${debs} ${WORK}/root)
    execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-color --no-net --strict --pedantic ${WORK}/root
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR "${out}${err}" MATCHES "(^|\n) *[EWIP]: ")
        fail("appstreamcli validate-tree: ${out}${err}")
    endif()
endif()

# All tags at or above warning, without a limit on repeated tags; overrides
# would show as such, and the package has none.
execute_process(COMMAND ${LINTIAN} --fail-on error,warning --tag-display-limit 0 --show-overrides ${debs}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
if(NOT rc EQUAL 0 OR "${out}" MATCHES "(^|\n)[EWO]: ")
    fail("lintian (${rc}):\n${out}${err}")
endif()

if(failures)
    message(FATAL_ERROR "Debian package ${debs}:\n${failures}")
endif()
file(REMOVE_RECURSE ${WORK})
message(STATUS "Debian package is lintian clean")
