# Run after the page is built (cmake -P): DIR, the page's folder; FILES, the
# names in it that make the page; MUSIC and TITLE, the paths of the music and
# the title's picture among them. Writes DIR/build.js, the build's version and
# every file's size, which the page's loading line and its service worker
# read, and beside each file that compresses a .gz that the server sends to a
# browser that takes gzip.
set(hashes "")
set(sizes "")
foreach(name ${FILES})
  file(SHA256 "${DIR}/${name}" hash)
  file(SIZE "${DIR}/${name}" size)
  string(APPEND hashes "${hash}")
  string(APPEND sizes "\n    '${name}': ${size},")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 version)
file(WRITE "${DIR}/build.js.new"
     "// Made by the build: the page's version and its files' sizes in bytes.\n"
     "var vindrelBuild = {\n  version: '${version}',\n  music: '${MUSIC}',\n"
     "  titleImage: '${TITLE}',\n"
     "  files: {${sizes}\n  },\n};\n")
file(RENAME "${DIR}/build.js.new" "${DIR}/build.js")
foreach(name ${FILES} build.js)
  if(name MATCHES "\\.(html|js|wasm|data|webmanifest|svg|bmp)$")
    execute_process(COMMAND gzip -9 -n -c "${DIR}/${name}" OUTPUT_FILE "${DIR}/${name}.gz.new"
                    RESULT_VARIABLE zipped)
    if(NOT zipped EQUAL 0)
      message(FATAL_ERROR "gzip could not compress ${DIR}/${name}")
    endif()
    file(RENAME "${DIR}/${name}.gz.new" "${DIR}/${name}.gz")
  endif()
endforeach()
