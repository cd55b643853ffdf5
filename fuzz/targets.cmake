# The fuzz targets: fuzz/<name>_fuzz.cpp each, with its corpus in
# fuzz/corpus/<name>/.
set(POLMERIA_FUZZ_TARGETS
  table_fields
  story
  map_and_stages
  save_record
  archive
  expander
  input_script
  set_value
  shift_jis
  picture_header)

# What every target needs besides its source: the game, the test helpers
# (the recording back end) and the shipped data set to fill its scratch
# folder with.
function(polmeria_fuzz_target_setup target)
  target_link_libraries(${target} PRIVATE polmeria_game)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/fuzz)
  target_compile_definitions(${target} PRIVATE POLMERIA_FUZZ_DATA_DIR="${POLMERIA_DATA_DIR}")
endfunction()
