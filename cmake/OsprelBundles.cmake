# Driver bundles: one <Family>.bundle/Contents/Resources/ folder per product
# family in the build folder, holding real copies (never symbolic links) of
# every file in resources/shared/ and in resources/<Family>/; a family's own
# file replaces a shared one of the same name. The filter finds its resources
# from its own resolved path, as the part ahead of "/Contents/Resources/".

# The product families, one osprel_family() entry each: the source of the
# bundles, the PPDs, the family folders the build adds and the families'
# registration in the driver specifications (the generated
# ProductFamilies.cpp, see osprel_family_registry). A new family is its
# folder (capability class C<Name>Capabilities in <Name>Capabilities.h, its
# catalogs), its resources/<Name>/ and one entry here. Two things lie
# outside the list: a printer type number no family had before also wants its
# enumerator in CDataTypePrinterModel::EPrinterType (DataTypesPrinter.h), and
# the family's Info.plist names one of the plug-in's fixed principal classes
# (RVXPDEPlugin.h), not a class of its own.
#
# osprel_family(<Name>
#   FOLDER <folder>              the family's library folder (target: "/" turned into "_")
#   MODEL_CODE <code>            the "PSPEC_KEY_CSPRINTERMODELNAME" of its driver settings
#   RESOLUTIONS <r>...           ResolutionOptions names without "RESOLUTION_", in order
#   PRINTER_TYPE <n> <word>      its CDataTypePrinterModel::EPrinterType code, and the word
#                                the bridge logs for it ("FILTER: <word>")
#   PPD <model> <maker> <filter> the PPD's *ModelName (a queue model name below) and
#                                *Manufacturer, and the installed filter's name
#   QUEUE_NAMES <rank> <text>... texts that make a queue model name this family's; all
#                                families' texts are searched by rank, the first found decides)
function(osprel_family name)
  cmake_parse_arguments(ARG "" "FOLDER;MODEL_CODE" "RESOLUTIONS;PRINTER_TYPE;PPD;QUEUE_NAMES" ${ARGN})
  list(LENGTH ARG_PPD ppd_fields)
  list(LENGTH ARG_PRINTER_TYPE type_fields)
  if(NOT ARG_FOLDER OR NOT ARG_MODEL_CODE OR NOT ARG_RESOLUTIONS OR NOT type_fields EQUAL 2
     OR NOT ppd_fields EQUAL 3 OR NOT ARG_QUEUE_NAMES)
    message(FATAL_ERROR "osprel_family(${name}): FOLDER, MODEL_CODE, RESOLUTIONS, PRINTER_TYPE <n> <word>, "
                        "PPD <model> <maker> <filter> and QUEUE_NAMES are required")
  endif()
  if(name IN_LIST OSPREL_BUNDLE_FAMILIES)
    return()
  endif()
  string(REPLACE "/" "_" target "${ARG_FOLDER}")
  set(OSPREL_BUNDLE_FAMILIES ${OSPREL_BUNDLE_FAMILIES} ${name} PARENT_SCOPE)
  set(OSPREL_FAMILY_FOLDERS ${OSPREL_FAMILY_FOLDERS} ${ARG_FOLDER} PARENT_SCOPE)
  set(OSPREL_FAMILY_LIBRARIES ${OSPREL_FAMILY_LIBRARIES} ${target} PARENT_SCOPE)
  set(OSPREL_PPD_${name} "${ARG_PPD}" PARENT_SCOPE)
  set(OSPREL_FAMILY_${name}_MODEL_CODE "${ARG_MODEL_CODE}" PARENT_SCOPE)
  set(OSPREL_FAMILY_${name}_RESOLUTIONS "${ARG_RESOLUTIONS}" PARENT_SCOPE)
  set(OSPREL_FAMILY_${name}_PRINTER_TYPE "${ARG_PRINTER_TYPE}" PARENT_SCOPE)
  set(OSPREL_FAMILY_${name}_QUEUE_NAMES "${ARG_QUEUE_NAMES}" PARENT_SCOPE)
endfunction()

osprel_family(Dovrin FOLDER TL3xx0/FCAT MODEL_CODE 3230 RESOLUTIONS 600X600 600X1200
  PRINTER_TYPE 1 PrinterTL3230
  PPD "Vek Tarnline 3230 PS" "Vek" "osprel-dovrin"
  QUEUE_NAMES 4 "Vek Tarnline 3140" 5 "Vek Tarnline 3180" 6 "Vek Tarnline 3230" 7 "Vek Tarnline 3300"
              8 "Vek Tarnline 3000")
osprel_family(MirelBlue FOLDER MIRELBLUE/FCAT_BLUE MODEL_CODE MIRB RESOLUTIONS 600X600 1200X1200
  PRINTER_TYPE 4 PrinterMirelBlue
  PPD "Brisklen D3370S PRO PS" "Brisklen" "osprel-mirelblue"
  QUEUE_NAMES 13 "Brisklen D3360S PRO" 14 "Brisklen D3365S PRO" 15 "Brisklen D3370S PRO"
              16 "Brisklen D3375S PRO" 17 "Brisklen D3300S PRO")
osprel_family(X7Q3 FOLDER X7Q3/FCAT MODEL_CODE X7Q3 RESOLUTIONS 600X600 1200X1200
  PRINTER_TYPE 5 PrinterX7Q3
  PPD "Zemra nQP M510 Kts PS" "Zemra" "osprel-x7q3"
  QUEUE_NAMES 22 "Zemra nQP M410 Kts" 23 "Zemra nQP M510 Kts" 24 "Zemra nQP M410-510 Kts")
osprel_family(MirelOrange FOLDER MIREL/FCAT_ORANGE MODEL_CODE MIRO RESOLUTIONS 600X600 1200X1200
  PRINTER_TYPE 3 PrinterMirelOrange
  PPD "Corvane D4510RQS PS" "Corvane" "osprel-mirelorange"
  QUEUE_NAMES 9 "Corvane D4410S" 10 "Corvane D4410RQS" 11 "Corvane D4510RQS" 12 "nQP D4510RQS")
osprel_family(Quarn FOLDER TLM/FCAT MODEL_CODE QRNX RESOLUTIONS 600X2400 1200X1200
  PRINTER_TYPE 2 PrinterQuarn
  PPD "Corvane 2235 PS" "Corvane" "osprel-quarn"
  QUEUE_NAMES 1 "Corvane 2210" 2 "Corvane 2225" 3 "Corvane 2235" 18 "tarnLINE 210" 19 "tarnLINE 220"
              20 "tarnLINE 235" 21 "tarnLINE 210-220-235")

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

# cmake --install: the bundles under <prefix>/lib/osprel (they hold programs
# and modules, so not under share), one filter per family in
# <prefix>/lib/cups/filter (a link to the bundle's program, whose resolved
# path leads the filter to its bundle) and the PPDs under
# <prefix>/share/ppd/osprel. The links are made in the build folder and
# installed as files, so the install manifest lists them.
function(osprel_install_bundles)
  set(links ${PROJECT_BINARY_DIR}/filter-links)
  file(MAKE_DIRECTORY ${links})
  foreach(family ${OSPREL_BUNDLE_FAMILIES})
    list(GET OSPREL_PPD_${family} 2 filter_name)
    install(DIRECTORY ${PROJECT_BINARY_DIR}/${family}.bundle DESTINATION lib/osprel USE_SOURCE_PERMISSIONS)
    install(FILES ${PROJECT_BINARY_DIR}/ppd-install/${family}.ppd DESTINATION share/ppd/osprel)
    # Relative to lib/cups/filter, so the tree can be staged and moved.
    file(CREATE_LINK ../../osprel/${family}.bundle/Contents/Resources/Osprel ${links}/${filter_name} SYMBOLIC)
    install(FILES ${links}/${filter_name} DESTINATION lib/cups/filter)
  endforeach()
endfunction()

# osprel_family_registry(): adds to the folder's library the generated
# ProductFamilies.cpp, which defines what ProductFamilies.h declares from the
# osprel_family() entries: each family's model code, capability class,
# resolutions and printer type, and the queue model names in search order.
function(osprel_family_registry)
  osprel_target_name(target)
  set(includes "")
  set(rows "")
  set(names "")
  foreach(family ${OSPREL_BUNDLE_FAMILIES})
    string(APPEND includes "#include \"${family}Capabilities.h\"\n")
    set(resolutions "")
    foreach(resolution ${OSPREL_FAMILY_${family}_RESOLUTIONS})
      string(APPEND resolutions "ResolutionOptions::RESOLUTION_${resolution}, ")
    endforeach()
    string(REGEX REPLACE ", $" "" resolutions "${resolutions}")
    list(GET OSPREL_FAMILY_${family}_PRINTER_TYPE 0 type)
    list(GET OSPREL_FAMILY_${family}_PRINTER_TYPE 1 word)
    string(APPEND rows "        {L\"${OSPREL_FAMILY_${family}_MODEL_CODE}\", Create<C${family}Capabilities>, "
                      "{${resolutions}}, ${type}, \"${word}\"},\n")
    set(queue ${OSPREL_FAMILY_${family}_QUEUE_NAMES})
    list(LENGTH queue count)
    math(EXPR last "${count} - 1")
    foreach(i RANGE 0 ${last} 2)
      math(EXPR j "${i} + 1")
      list(GET queue ${i} rank)
      list(GET queue ${j} text)
      string(REPLACE "\\" "\\\\" text "${text}")
      string(REPLACE "\"" "\\\"" text "${text}")
      # Ranks padded to six digits sort as numbers.
      string(LENGTH "${rank}" digits)
      math(EXPR pad "6 - ${digits}")
      string(REPEAT "0" ${pad} zeros)
      list(APPEND names "${zeros}${rank}|        {L\"${text}\", ${type}},\n")
    endforeach()
  endforeach()
  list(SORT names)
  set(queue_rows "")
  foreach(name ${names})
    string(REGEX REPLACE "^[0-9]+\\|" "" name "${name}")
    string(APPEND queue_rows "${name}")
  endforeach()
  string(CONCAT source "// Generated from cmake/OsprelBundles.cmake by osprel_family_registry; do not edit.\n"
             "#include \"ProductFamilies.h\"\n\n${includes}\nnamespace {\n\n"
             "template <typename Capabilities>\nISystemCapabilities* Create()\n{\n    return new Capabilities();\n}\n\n"
             "}  // namespace\n\nconst std::vector<ProductFamily>& ProductFamilies()\n{\n"
             "    static const std::vector<ProductFamily> families = {\n${rows}    };\n    return families;\n}\n\n"
             "const std::vector<QueueModelName>& QueueModelNames()\n{\n"
             "    static const std::vector<QueueModelName> names = {\n${queue_rows}    };\n    return names;\n}\n")
  set(file ${CMAKE_CURRENT_BINARY_DIR}/ProductFamilies.cpp)
  file(GENERATE OUTPUT ${file} CONTENT "${source}")
  target_sources(${target} PRIVATE ${file})
endfunction()
