# The web page (make web): build-web/dist/ holds index.html (app/web/index.html, our own shell),
# pocketduo.js and pocketduo.wasm, and two packages that unpack into the page's file system
# (/content, /generated, /fonts): pocketduo.data, what the start panel's first frame reads, which
# main waits for, and pocketduo-later.data (its loader pocketduo-later.js), the rest of the
# content and the synthesised clips, loaded once that frame is drawn. The skin packages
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
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0)

# What the start panel's first frame reads: its scene, what the scene names and the fonts it draws
# with. The frames after the first wait for the later package (WebPage::AllArrived), so a file
# missing here is missing from that frame only.
set(WEB_START_FILES ${POCKETDUO_CONTENT_DIR}/Scenes/Start.json@/content/Scenes/Start.json
    ${POCKETDUO_CONTENT_DIR}/Rendering/GoodsSort.json@/content/Rendering/GoodsSort.json
    ${POCKETDUO_CONTENT_DIR}/Sprites/GoodsSortLoading.png@/content/Sprites/GoodsSortLoading.png
    ${POCKETDUO_GENERATED_DIR}/Sounds/ClickButton.wav@/generated/Sounds/ClickButton.wav
    ${WEB_FONTS}/text.ttf@/fonts/text.ttf ${WEB_FONTS}/emoji.ttf@/fonts/emoji.ttf)
set(WEB_LATER_EXCLUDED ${POCKETDUO_CONTENT_DIR}/Tugwick/SkinPackages*)
foreach(file IN LISTS WEB_START_FILES)
  target_link_options(pocketduo PRIVATE "SHELL:--preload-file ${file}")
  string(REGEX REPLACE "@.*" "" source ${file})
  list(APPEND WEB_LATER_EXCLUDED ${source})
endforeach()
file(GLOB_RECURSE WEB_CONTENT_FILES CONFIGURE_DEPENDS ${POCKETDUO_CONTENT_DIR}/*)
list(FILTER WEB_CONTENT_FILES EXCLUDE REGEX "/Tugwick/SkinPackages/")
add_custom_command(OUTPUT ${WEB_DIST}/pocketduo-later.data ${WEB_DIST}/pocketduo-later.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_DIST}
  COMMAND ${DEBIAN_PYTHON3} ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py pocketduo-later.data --no-node
          --js-output=pocketduo-later.js --preload ${POCKETDUO_CONTENT_DIR}@/content
          ${POCKETDUO_GENERATED_DIR}/Sounds@/generated/Sounds --exclude ${WEB_LATER_EXCLUDED}
  WORKING_DIRECTORY ${WEB_DIST}
  DEPENDS ${WEB_CONTENT_FILES} ${POCKETDUO_SOUND_FILES} pocketduo_sounds
  COMMENT "The content that the start panel's first frame does not read: pocketduo-later.data")
add_custom_target(web_later_content DEPENDS ${WEB_DIST}/pocketduo-later.data)
add_dependencies(pocketduo web_later_content)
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
