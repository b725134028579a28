# The web page (make web): build-web/dist/ holds index.html (app/web/index.html, our own shell),
# pocketduo.js and pocketduo.wasm, and pocketduo.data: the content and the synthesised clips as
# one package with the cut fonts that unpacks into the page's file system (/content, /generated,
# /fonts). The skin packages
# stay files (dist/StreamingAssets/), fetched over HTTP by the resource kit as from a server.
set(WEB_DIST ${PROJECT_BINARY_DIR}/dist)

# The CJK and emoji fonts cut to the characters of the content and the sources (tools/web_fonts.py).
set(WEB_FONTS ${PROJECT_BINARY_DIR}/fonts)
find_program(DEBIAN_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)  # with python3-fonttools
file(GLOB_RECURSE FONT_TEXT_SOURCES CONFIGURE_DEPENDS ${POCKETDUO_CONTENT_DIR}/*.json ${POCKETDUO_CONTENT_DIR}/*.csv
     ${PROJECT_SOURCE_DIR}/*/*.cpp ${PROJECT_SOURCE_DIR}/*/*/*.cpp)
add_custom_command(OUTPUT ${WEB_FONTS}/text.ttf ${WEB_FONTS}/emoji.ttf
  COMMAND ${DEBIAN_PYTHON3} ${PROJECT_SOURCE_DIR}/tools/web_fonts.py ${WEB_FONTS}
          /usr/share/fonts/truetype/wqy/wqy-microhei.ttc /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf
          ${PROJECT_SOURCE_DIR}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/web_fonts.py ${FONT_TEXT_SOURCES}
  COMMENT "Cutting the fonts to the app's characters")
add_custom_target(web_fonts DEPENDS ${WEB_FONTS}/text.ttf ${WEB_FONTS}/emoji.ttf)
add_dependencies(pocketduo web_fonts)
set_target_properties(pocketduo PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${WEB_DIST})
# The page's link options, which the bare floor page of the budgets (bench/web) links with too.
set(POCKETDUO_WEB_LINK_OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728 -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency','ccall','UTF8ToString']
    # What SDL's Web Audio driver calls of Emscripten's library (app/web/library.js).
    "SHELL:--js-library ${CMAKE_CURRENT_SOURCE_DIR}/web/library.js" -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=pocketduo_sdl_audio)
# The memory made by the script, not by the wasm: the page fills its file system (app/web/index.html)
# while the wasm still compiles, and the file system's writes look at the memory. No WebGL extension
# is turned on when the context is made (the engine draws with WebGL 2 alone): asking for each of
# them takes a good part of a frame before the first one.
target_link_options(pocketduo PRIVATE ${POCKETDUO_WEB_LINK_OPTIONS} -sIMPORTED_MEMORY=1
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  "SHELL:--preload-file ${POCKETDUO_CONTENT_DIR}@/content"
  "SHELL:--exclude-file ${POCKETDUO_CONTENT_DIR}/Tugwick/SkinPackages"
  "SHELL:--preload-file ${POCKETDUO_GENERATED_DIR}/Sounds@/generated/Sounds"
  "SHELL:--preload-file ${WEB_FONTS}/text.ttf@/fonts/text.ttf"
  "SHELL:--preload-file ${WEB_FONTS}/emoji.ttf@/fonts/emoji.ttf")
# The shell and the skin packages into dist/, whenever they change.
add_custom_command(OUTPUT ${WEB_DIST}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${WEB_DIST}/index.html
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html)
add_custom_target(web_page_files ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${POCKETDUO_GENERATED_DIR}/StreamingAssets ${WEB_DIST}/StreamingAssets
  DEPENDS ${WEB_DIST}/index.html
  COMMENT "The page's shell and skin packages into dist/")
add_dependencies(web_page_files pocketduo_skin_packages)
add_dependencies(pocketduo web_page_files)

add_subdirectory(${PROJECT_SOURCE_DIR}/bench/web ${PROJECT_BINARY_DIR}/bench-web)
