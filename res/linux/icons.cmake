# The icon's fixed sizes, rendered from its drawing at build time (16 pixels
# from a drawing of its own, on whole pixels): for the icon themes, where the
# package installs them, and for the window, which offers them all as bare
# pixels that it shows without an image reader.
#   WIN98CD_ICON_SIZES
#   WIN98CD_ICON_FILES (build/icons/win98cd-SIZE.png)
#   WIN98CD_WINDOW_ICON_FILES (build/icons/win98cd-SIZE.argb)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(WIN98CD_ICON_SIZES 16 22 24 32 48 64 128 256)
set(icons_dir ${PROJECT_BINARY_DIR}/icons)
file(MAKE_DIRECTORY ${icons_dir})
set(WIN98CD_ICON_FILES)
set(WIN98CD_WINDOW_ICON_FILES)
foreach(size ${WIN98CD_ICON_SIZES})
  set(drawing ${PROJECT_SOURCE_DIR}/res/linux/icons/win98cd.svg)
  if(size EQUAL 16)
    set(drawing ${PROJECT_SOURCE_DIR}/res/linux/icons/win98cd-16.svg)
  endif()
  add_custom_command(OUTPUT ${icons_dir}/win98cd-${size}.png
                     COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${icons_dir}/win98cd-${size}.png ${drawing}
                     DEPENDS ${drawing} VERBATIM)
  add_custom_command(OUTPUT ${icons_dir}/win98cd-${size}.argb
                     COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/res/linux/png_to_argb.py
                             ${icons_dir}/win98cd-${size}.png ${icons_dir}/win98cd-${size}.argb
                     DEPENDS ${icons_dir}/win98cd-${size}.png ${PROJECT_SOURCE_DIR}/res/linux/png_to_argb.py VERBATIM)
  list(APPEND WIN98CD_ICON_FILES ${icons_dir}/win98cd-${size}.png)
  list(APPEND WIN98CD_WINDOW_ICON_FILES ${icons_dir}/win98cd-${size}.argb)
endforeach()
add_custom_target(icons ALL DEPENDS ${WIN98CD_ICON_FILES} ${WIN98CD_WINDOW_ICON_FILES})
