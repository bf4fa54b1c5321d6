# Driver bundles: one <Family>.bundle/Contents/Resources/ folder per product
# family in the build folder, holding real copies (never symbolic links) of
# every file in resources/shared/ and in resources/<Family>/; a family's own
# file replaces a shared one of the same name. The filter finds its resources
# from its own resolved path, as the part ahead of "/Contents/Resources/".

set(OSPREL_BUNDLE_FAMILIES Dovrin MirelBlue X7Q3 MirelOrange Quarn)

# Per family: the PPD's *ModelName (a name the driver specifications map to
# the family's printer type), its *Manufacturer and the installed filter's
# name in CUPS's filter folder.
set(OSPREL_PPD_Dovrin      "Vek Tarnline 3230 PS"     "Vek"      "osprel-dovrin")
set(OSPREL_PPD_Quarn       "Corvane 2235 PS"          "Corvane"  "osprel-quarn")
set(OSPREL_PPD_MirelOrange "Corvane D4510RQS PS"      "Corvane"  "osprel-mirelorange")
set(OSPREL_PPD_MirelBlue   "Brisklen D3370S PRO PS"   "Brisklen" "osprel-mirelblue")
set(OSPREL_PPD_X7Q3        "Zemra nQP M510 Kts PS"    "Zemra"    "osprel-x7q3")

# Test programs that read the built bundles; each is built after them.
set(OSPREL_BUNDLE_CONSUMERS tests_Family_Generic_UI tests_resources tests_Core_Renderer tests_cupsfilter
    tests_RVX_DataModelInterface tests_Fuzz_FilterOptions bench_cupsfilter
    tests_RVX_RVX_Shell tests_tools_DialogHost)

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
    # The info file goes to Contents/ with the version filled in, below.
    list(FILTER own EXCLUDE REGEX "/Info\\.plist$")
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
    # The caption drawing, which the filter loads for jobs with captions.
    if(TARGET RVX_DrawTabCaption_Module)
      add_custom_command(OUTPUT ${dest}/TabCaptionRenderer
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dest}
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:RVX_DrawTabCaption_Module> ${dest}/TabCaptionRenderer
        DEPENDS RVX_DrawTabCaption_Module
        COMMENT "Bundle ${family}: TabCaptionRenderer"
        VERBATIM)
      list(APPEND outputs ${dest}/TabCaptionRenderer)
    endif()
    # The print-dialog plug-in beside the filter, and the info file that
    # names its principal class.
    if(TARGET RVX_RVX_Merivane)
      add_custom_command(OUTPUT ${dest}/Merivane
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dest}
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:RVX_RVX_Merivane> ${dest}/Merivane
        DEPENDS RVX_RVX_Merivane
        COMMENT "Bundle ${family}: Merivane"
        VERBATIM)
      list(APPEND outputs ${dest}/Merivane)
    endif()
    if(EXISTS ${resources}/${family}/Info.plist)
      set(OSPREL_BUNDLE_VERSION ${PROJECT_VERSION})
      configure_file(${resources}/${family}/Info.plist
                     ${PROJECT_BINARY_DIR}/${family}.bundle/Contents/Info.plist @ONLY)
    endif()
  endforeach()
  add_custom_target(osprel_bundles ALL DEPENDS ${outputs})
  foreach(consumer ${OSPREL_BUNDLE_CONSUMERS})
    if(TARGET ${consumer})
      add_dependencies(${consumer} osprel_bundles)
    endif()
  endforeach()
endfunction()

# Writes <build>/ppd/<Family>.ppd naming the built filter of the family's
# bundle by absolute path (for tests and the demo, no installation needed),
# and <build>/ppd-install/<Family>.ppd naming the installed filter.
function(osprel_write_ppds)
  foreach(family ${OSPREL_BUNDLE_FAMILIES})
    list(GET OSPREL_PPD_${family} 0 MODEL_NAME)
    list(GET OSPREL_PPD_${family} 1 MANUFACTURER)
    list(GET OSPREL_PPD_${family} 2 filter_name)
    set(PPD_FILE_NAME "${family}.ppd")
    set(FILTER ${PROJECT_BINARY_DIR}/${family}.bundle/Contents/Resources/Osprel)
    configure_file(${PROJECT_SOURCE_DIR}/resources/ppd/Osprel.ppd.in ${PROJECT_BINARY_DIR}/ppd/${family}.ppd @ONLY)
    set(FILTER ${filter_name})
    configure_file(${PROJECT_SOURCE_DIR}/resources/ppd/Osprel.ppd.in
                   ${PROJECT_BINARY_DIR}/ppd-install/${family}.ppd @ONLY)
  endforeach()
endfunction()

# cmake --install: the bundles under <prefix>/share/osprel, one filter per
# family in <prefix>/lib/cups/filter (a link to the bundle's program, whose
# resolved path leads the filter to its bundle) and the PPDs under
# <prefix>/share/ppd/osprel.
function(osprel_install_bundles)
  foreach(family ${OSPREL_BUNDLE_FAMILIES})
    list(GET OSPREL_PPD_${family} 2 filter_name)
    install(DIRECTORY ${PROJECT_BINARY_DIR}/${family}.bundle DESTINATION share/osprel USE_SOURCE_PERMISSIONS)
    install(FILES ${PROJECT_BINARY_DIR}/ppd-install/${family}.ppd DESTINATION share/ppd/osprel)
    install(CODE "
      set(filters \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/cups/filter\")
      file(MAKE_DIRECTORY \"\${filters}\")
      file(REMOVE \"\${filters}/${filter_name}\")
      file(CREATE_LINK ../../../share/osprel/${family}.bundle/Contents/Resources/Osprel
           \"\${filters}/${filter_name}\" SYMBOLIC)
      message(STATUS \"Installing: \${filters}/${filter_name}\")")
  endforeach()
endfunction()
