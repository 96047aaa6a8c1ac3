# Common compile settings for every target of the project.
add_library(pelk_settings INTERFACE)
target_compile_options(pelk_settings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  $<$<BOOL:${PELK_WARNINGS_AS_ERRORS}>:-Werror>)
if(PELK_SANITIZE)
  target_compile_options(pelk_settings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(pelk_settings INTERFACE -fsanitize=address,undefined)
endif()
if(PELK_FUZZ)
  # Coverage for libFuzzer in every library the fuzz targets link, not only in the targets.
  target_compile_options(pelk_settings INTERFACE -fsanitize=fuzzer-no-link)
endif()
target_include_directories(pelk_settings INTERFACE ${PROJECT_SOURCE_DIR})
