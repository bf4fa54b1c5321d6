# Driver bundles: one <Family>.bundle/Contents/Resources/ folder per product
# family in the build folder, holding real copies (never symbolic links) of
# every file in resources/shared/ and in resources/<Family>/; a family's own
# file replaces a shared one of the same name. The filter finds its resources
# from its own resolved path, as the part ahead of "/Contents/Resources/".

set(OSPREL_BUNDLE_FAMILIES Dovrin MirelBlue X7Q3 MirelOrange Quarn)

# Test programs that read the built bundles; each is built after them.
set(OSPREL_BUNDLE_CONSUMERS tests_Family_Generic_UI tests_resources tests_Core_Renderer)

# osprel_add_bundles([EXECUTABLE target]): lays out the bundles under the
# target "osprel_bundles". With EXECUTABLE (the filter, once it exists), a real
# copy of that target's file named "Osprel" goes into every bundle as well.
function(osprel_add_bundles)
  cmake_parse_arguments(ARG "" "EXECUTABLE" "" ${ARGN})
  set(resources ${PROJECT_SOURCE_DIR}/resources)
  file(GLOB shared LIST_DIRECTORIES false CONFIGURE_DEPENDS ${resources}/shared/*)
  set(outputs)
  foreach(family ${OSPREL_BUNDLE_FAMILIES})
    set(dest ${PROJECT_BINARY_DIR}/${family}.bundle/Contents/Resources)
    file(GLOB own LIST_DIRECTORIES false CONFIGURE_DEPENDS ${resources}/${family}/*)
    set(names)
    foreach(src ${own})
      get_filename_component(name ${src} NAME)
      list(APPEND names ${name})
    endforeach()
    set(sources ${own})
    foreach(src ${shared})
      get_filename_component(name ${src} NAME)
      if(NOT name IN_LIST names)
        list(APPEND sources ${src})
      endif()
    endforeach()
    foreach(src ${sources})
      get_filename_component(name ${src} NAME)
      add_custom_command(OUTPUT ${dest}/${name}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dest}
        COMMAND ${CMAKE_COMMAND} -E copy ${src} ${dest}/${name}
        DEPENDS ${src}
        COMMENT "Bundle ${family}: ${name}"
        VERBATIM)
      list(APPEND outputs ${dest}/${name})
    endforeach()
    if(ARG_EXECUTABLE)
      add_custom_command(OUTPUT ${dest}/Osprel
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dest}
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${ARG_EXECUTABLE}> ${dest}/Osprel
        DEPENDS ${ARG_EXECUTABLE}
        COMMENT "Bundle ${family}: Osprel"
        VERBATIM)
      list(APPEND outputs ${dest}/Osprel)
    endif()
  endforeach()
  add_custom_target(osprel_bundles ALL DEPENDS ${outputs})
  foreach(consumer ${OSPREL_BUNDLE_CONSUMERS})
    if(TARGET ${consumer})
      add_dependencies(${consumer} osprel_bundles)
    endif()
  endforeach()
endfunction()
