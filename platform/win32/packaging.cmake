# The zip that ships the Windows programs, all in a folder of its own
# (win98cd-VERSION), so that unpacking it puts nothing loose beside the
# zip: win98cd.exe, win98cd-path.exe, README.txt and LICENSE.txt, the text
# files with CR LF line ends as Notepad wants them.
set(zip_root ${PROJECT_BINARY_DIR}/zip)
set(zip_folder win98cd-${PROJECT_VERSION})
set(zip_dir ${zip_root}/${zip_folder})
set(zip_file ${PROJECT_BINARY_DIR}/win98cd-${PROJECT_VERSION}-windows.zip)
set(to_crlf ${PROJECT_SOURCE_DIR}/platform/win32/crlf.cmake)
find_program(ZIP zip REQUIRED)
add_custom_command(OUTPUT ${zip_file}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_root} ${zip_file}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_dir}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:win98cd> ${zip_dir}/win98cd.exe
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:win98cd-path> ${zip_dir}/win98cd-path.exe
  COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/res/win32/README.txt -DOUTPUT=${zip_dir}/README.txt -P ${to_crlf}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/res/win32/LICENSE.txt -DOUTPUT=${zip_dir}/LICENSE.txt -P ${to_crlf}
  COMMAND ${CMAKE_COMMAND} -E chdir ${zip_root} ${ZIP} -q -X -r ${zip_file} ${zip_folder}
  DEPENDS win98cd win98cd-path ${PROJECT_SOURCE_DIR}/res/win32/README.txt ${PROJECT_SOURCE_DIR}/res/win32/LICENSE.txt
          ${to_crlf}
  VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${zip_file})
set(WIN98CD_ZIP ${zip_file})
