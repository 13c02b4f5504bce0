# Plug-ins the plug-in tests load at run time.

# Every export of both plug-in kinds, to check the export table's names.
add_library(test_export_names MODULE ${CMAKE_CURRENT_LIST_DIR}/ExportNames.cpp)
target_link_libraries(test_export_names PRIVATE plugincommon platform)

# Effect plug-ins for the host, each built from the one source with its own definitions.
set(_effect_test_plugin_targets)
function(orvik_effect_test_plugin name)
  add_library(test_effect_${name} MODULE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/TestEffectPlugin.cpp)
  target_compile_definitions(test_effect_${name} PRIVATE ${ARGN})
  target_link_libraries(test_effect_${name} PRIVATE plugincommon platform)
  set_target_properties(test_effect_${name} PROPERTIES
    OUTPUT_NAME ${name} PREFIX "" SUFFIX ".epl"
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/testplugins
    BUILD_RPATH "${CMAKE_BINARY_DIR}/bin")
  set(_effect_test_plugin_targets ${_effect_test_plugin_targets} test_effect_${name} PARENT_SCOPE)
endfunction()
orvik_effect_test_plugin(a_first MARK=1 [[EFFECTS="Mosaik","Probe"]] WITH_VERSION=7)
orvik_effect_test_plugin(b_second MARK=2 [[EFFECTS="MOSAIK","Zweite"]])
orvik_effect_test_plugin(c_noapply MARK=3 [[EFFECTS="Ohne Anwendung"]] NO_APPLY)
orvik_effect_test_plugin(d_refuses MARK=4 [[EFFECTS="Abgelehnt"]] REFUSE)
orvik_effect_test_plugin(e_nolist MARK=5 [[EFFECTS="Ungelistet"]] NO_LIST)

if(TARGET test_core)
  add_dependencies(test_core ${_effect_test_plugin_targets} filterplug)
  target_compile_definitions(test_core PRIVATE
    ORVIK_TEST_EFFECT_PLUGINS="${CMAKE_BINARY_DIR}/testplugins"
    ORVIK_FILTERPLUG="$<TARGET_FILE:filterplug>")
endif()
if(TARGET test_plugins_effects)
  add_dependencies(test_plugins_effects filterplug test_export_names)
  target_compile_definitions(test_plugins_effects PRIVATE
    ORVIK_FILTERPLUG="$<TARGET_FILE:filterplug>"
    ORVIK_EXPORT_NAMES_MODULE="$<TARGET_FILE:test_export_names>")
endif()
