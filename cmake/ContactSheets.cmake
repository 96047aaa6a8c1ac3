# pelk_contact_sheet(<program> PALETTE <name in the plan> PALETTE_FILE <built .pal>
#                    [FRAME_SETS <set>...])
#
# Builds contact_sheet_<program>, which links the program's frame sets, and runs it in the
# normal build to draw <build>/art/<program>-frames.png (every frame through its compiled
# stores, boxes and hit rectangles, animations) and <program>-palette.png (the palette with the
# plan's ranges). The sets are those the painters put on the program's sheet
# (pelk_painted_frame_sets ... CONTACT_SHEETS <program>, called before this), then FRAME_SETS.
function(pelk_contact_sheet program)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PALETTE;PALETTE_FILE" "FRAME_SETS")
  get_property(painted GLOBAL PROPERTY PELK_CONTACT_SHEET_${program})
  list(APPEND painted ${arg_FRAME_SETS})
  set(arg_FRAME_SETS ${painted})
  if(NOT arg_FRAME_SETS)
    message(FATAL_ERROR "pelk_contact_sheet(${program}): no frame sets")
  endif()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/contact_sheet_${program}.cpp)
  set(includes "")
  set(pointers "")
  foreach(set IN LISTS arg_FRAME_SETS)
    string(APPEND includes "#include \"frames/${set}.h\"\n")
    string(APPEND pointers "      &frames::${set}::frameSet,\n")
  endforeach()
  file(CONFIGURE OUTPUT ${source} CONTENT
"// The contact sheet of ${program}, written by cmake/ContactSheets.cmake. Do not edit.
#include \"tools/art/kit/contact_sheet.h\"
${includes}
int main(int argc, char** argv) {
  return contactSheetMain(\"${program}\", {
${pointers}  }, argc, argv);
}
")
  add_executable(contact_sheet_${program} ${source})
  target_link_libraries(contact_sheet_${program} PRIVATE pelk_contact_sheet)
  foreach(set IN LISTS arg_FRAME_SETS)
    target_link_libraries(contact_sheet_${program} PRIVATE pelk_frames_${set})
  endforeach()
  set(out ${CMAKE_BINARY_DIR}/art)
  add_custom_command(
    OUTPUT ${out}/${program}-frames.png ${out}/${program}-palette.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    COMMAND contact_sheet_${program} ${PROJECT_SOURCE_DIR}/data/palette.plan ${arg_PALETTE} ${arg_PALETTE_FILE} ${out}
    DEPENDS contact_sheet_${program} ${PROJECT_SOURCE_DIR}/data/palette.plan ${arg_PALETTE_FILE}
    COMMENT "Drawing the contact sheet of ${program}"
    VERBATIM)
  add_custom_target(contact_sheet_${program}_pictures ALL
    DEPENDS ${out}/${program}-frames.png ${out}/${program}-palette.png)
endfunction()
