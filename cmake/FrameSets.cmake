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
