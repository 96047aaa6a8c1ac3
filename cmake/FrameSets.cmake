# pelk_frame_set(<name> CATALOGUE <catalogue> [DEPENDS <files or targets>...])
#
# Compiles a frame catalogue and its images with spritec into the static library
# pelk_frames_<name>, checking the colours the catalogue names against data/palette.plan. Code that links it includes "frames/<name>.h" and finds the frames and
# animation tables in namespace frames::<name>. The catalogue may itself be a build output;
# DEPENDS names whatever makes it.
function(pelk_frame_set name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "CATALOGUE" "DEPENDS")
  if(NOT arg_CATALOGUE)
    message(FATAL_ERROR "pelk_frame_set(${name}): CATALOGUE is required")
  endif()
  get_filename_component(catalogue ${arg_CATALOGUE} ABSOLUTE)
  set(folder ${CMAKE_BINARY_DIR}/generated/frames)
  add_custom_command(
    OUTPUT ${folder}/${name}.cpp ${folder}/${name}.h
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND spritec --plan ${PROJECT_SOURCE_DIR}/data/palette.plan ${name} ${catalogue} ${folder} ${folder}/${name}.d
    DEPENDS spritec ${catalogue} ${PROJECT_SOURCE_DIR}/data/palette.plan ${arg_DEPENDS}
    DEPFILE ${folder}/${name}.d
    COMMENT "Compiling the ${name} frames"
    VERBATIM)
  add_library(pelk_frames_${name} STATIC ${folder}/${name}.cpp ${folder}/${name}.h)
  target_include_directories(pelk_frames_${name} PUBLIC ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(pelk_frames_${name} PUBLIC pelk_formats pelk_settings)
endfunction()

# pelk_painted_frame_sets(<painter> SETS <set>... COMMENT <text> [NO_PLAN]
#                         [CONTACT_SHEETS <program>...])
#
# Runs the painter program <painter> (tools/art/painters/) as
# `<painter> data/palette.plan <folder>`, or `<painter> <folder>` with NO_PLAN, where <folder> is
# art/ in the calling folder's build directory; it writes <folder>/<set>.catalogue and the set's
# images for each of SETS. Each set is then compiled by pelk_frame_set into pelk_frames_<set>,
# and goes on the contact sheet of each program in CONTACT_SHEETS, in the order the calls name
# them (pelk_contact_sheet, cmake/ContactSheets.cmake).
function(pelk_painted_frame_sets painter)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_PLAN" "COMMENT" "SETS;CONTACT_SHEETS")
  if(NOT arg_SETS OR NOT arg_COMMENT)
    message(FATAL_ERROR "pelk_painted_frame_sets(${painter}): SETS and COMMENT are required")
  endif()
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/art)
  set(plan ${PROJECT_SOURCE_DIR}/data/palette.plan)
  set(catalogues)
  foreach(set IN LISTS arg_SETS)
    list(APPEND catalogues ${folder}/${set}.catalogue)
  endforeach()
  if(arg_NO_PLAN)
    set(inputs)
  else()
    set(inputs ${plan})
  endif()
  add_custom_command(
    OUTPUT ${catalogues}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${painter} ${inputs} ${folder}
    DEPENDS ${painter} ${inputs}
    COMMENT "${arg_COMMENT}"
    VERBATIM)
  foreach(set IN LISTS arg_SETS)
    pelk_frame_set(${set} CATALOGUE ${folder}/${set}.catalogue)
  endforeach()
  foreach(program IN LISTS arg_CONTACT_SHEETS)
    set_property(GLOBAL APPEND PROPERTY PELK_CONTACT_SHEET_${program} ${arg_SETS})
  endforeach()
endfunction()

# pelk_linked_frame_sets(<target> <variable>)
#
# Sets <variable> to the names of the frame sets <target> links, directly or through the
# libraries it links (pelk_frames_<set> gives <set>), sorted. Call it once the target and its
# libraries are defined; the frame set libraries themselves may come later.
function(pelk_linked_frame_sets target variable)
  set(pending ${target})
  set(seen)
  set(sets)
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(current MATCHES "^pelk_frames_(.+)$")
      list(APPEND sets ${CMAKE_MATCH_1})
      continue()
    endif()
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(type ${current} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      # $<LINK_ONLY:lib>, which static libraries' private links turn into.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.+)>$" "\\1" link "${link}")
      list(APPEND pending ${link})
    endforeach()
  endwhile()
  list(SORT sets)
  set(${variable} ${sets} PARENT_SCOPE)
endfunction()
