# Run as cmake -DDIR=<folder> -P CompactFiles.cmake: takes the indentation,
# whole-line comments and empty lines out of the framework's .js and .css
# files in the folder, since embedded pages carry them verbatim. The first
# line (the file's own name and purpose) stays. The files hold no template
# literals or multi-line strings, where this would change the text. In the
# style sheet the blanks after ":", ";", "," and braces and before "{" go too
# (its strings hold none of these followed by a blank).
file(GLOB files ${DIR}/lumo*.js ${DIR}/lumo*.css)
foreach(file IN LISTS files)
    file(READ ${file} content)
    string(REGEX REPLACE "\n[ \t]+" "\n" content "${content}")
    string(REGEX REPLACE "\n//[^\n]*" "" content "${content}")
    string(REGEX REPLACE "\n/\\*[^\n]*\\*/" "" content "${content}")
    string(REGEX REPLACE "\n\n+" "\n" content "${content}")
    if(file MATCHES "\\.css$")
        string(REGEX REPLACE "([:;,{}]) +" "\\1" content "${content}")
        string(REGEX REPLACE " +{" "{" content "${content}")
    endif()
    file(WRITE ${file} "${content}")
endforeach()
