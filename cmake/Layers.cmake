# turfomex_layer(NAME FOLDER [DEPS layer...] [LIBS lib...])
#
# One layer of the program: a static library built from the sources of one
# folder of src/ (that folder only, not its subfolders). Its headers are
# reachable, at their usual "folder/file.h" paths, only through an include
# folder of its own in the build tree, which holds a link to each header of
# the layer and nothing else.
#
# The configure step holds every layer to the tiers:
#  - DEPS may name only layers defined before this one, so the layers stack
#    one way and cannot form a cycle;
#  - every quoted include of the layer's files is "folder/file.h", of its own
#    folder or of a layer it names in DEPS (no "../", nothing found relative
#    to the including file), and that header exists;
#  - every layer named in DEPS is included by the layer itself;
#  - a header's first named namespace is its folder's, a folder's "/" written
#    "::" (src/screens/form/*.h declare screens::form); a header may declare
#    none.
# A dependency whose headers the layer's own headers include is linked
# PUBLIC; one used by its sources alone is PRIVATE.
set_property(GLOBAL PROPERTY TURFOMEX_LAYERS "")

function(turfomex_layer name folder)
  cmake_parse_arguments(LAYER "" "" "DEPS;LIBS" ${ARGN})
  get_property(defined GLOBAL PROPERTY TURFOMEX_LAYERS)
  foreach(dep IN LISTS LAYER_DEPS)
    if(NOT dep IN_LIST defined)
      message(SEND_ERROR "layer ${name} may not use ${dep}: a layer uses only the layers "
                          "defined before it")
    endif()
  endforeach()

  set(dir ${PROJECT_SOURCE_DIR}/src/${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  # A program's main is built into the program, not into its layer.
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)

  string(REPLACE "/" "::" folder_namespace "${folder}")
  foreach(header IN LISTS headers)
    file(STRINGS ${header} namespaces REGEX "^[ \t]*namespace[ \t]+[A-Za-z_][A-Za-z0-9_:]*[ \t]*{")
    if(namespaces)
      list(GET namespaces 0 first)
      string(REGEX REPLACE "^[ \t]*namespace[ \t]+([A-Za-z0-9_:]+).*" "\\1" declared "${first}")
      if(NOT declared STREQUAL folder_namespace)
        file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${header})
        message(SEND_ERROR "layer ${name}: ${shown} declares namespace ${declared}, not its "
                            "folder's namespace ${folder_namespace}")
      endif()
    endif()
  endforeach()

  # The layers this one's headers and sources include.
  set(public_deps)
  set(used_deps)
  foreach(file IN LISTS headers sources)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${file})
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" path "${line}")
      get_filename_component(included_folder "${path}" DIRECTORY)
      if(path MATCHES "(^|/)\\.\\.?/" OR included_folder STREQUAL "")
        message(SEND_ERROR "layer ${name} may not include \"${path}\" (${shown}): a header is "
                            "included as \"folder/file.h\" from src/, never relative to the file")
      endif()
      if(NOT EXISTS ${PROJECT_SOURCE_DIR}/src/${path})
        message(SEND_ERROR "layer ${name}: ${shown} includes \"${path}\", which is no header "
                            "of any layer")
      endif()
      if(included_folder STREQUAL folder)
        continue()
      endif()
      get_property(owner GLOBAL PROPERTY TURFOMEX_LAYER_OF_${included_folder})
      if(NOT owner)
        message(SEND_ERROR "layer ${name}: ${shown} includes \"${path}\", which is no header "
                            "of any layer")
      endif()
      if(NOT owner IN_LIST LAYER_DEPS)
        message(SEND_ERROR "layer ${name} may not use ${owner}: ${shown} includes \"${path}\" "
                            "but ${owner} is not among its DEPS")
      endif()
      list(APPEND used_deps ${owner})
      if(file IN_LIST headers)
        list(APPEND public_deps ${owner})
      endif()
    endforeach()
  endforeach()
  set(private_deps)
  foreach(dep IN LISTS LAYER_DEPS)
    if(NOT dep IN_LIST used_deps)
      message(SEND_ERROR "layer ${name} names ${dep} among its DEPS but includes none of its "
                          "headers")
    endif()
    if(NOT dep IN_LIST public_deps)
      list(APPEND private_deps ${dep})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES public_deps)

  set(include_root ${CMAKE_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${include_root})
  file(MAKE_DIRECTORY ${include_root}/${folder})
  foreach(header IN LISTS headers)
    get_filename_component(file_name ${header} NAME)
    file(CREATE_LINK ${header} ${include_root}/${folder}/${file_name} SYMBOLIC)
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${include_root})
    target_link_libraries(${name} PUBLIC ${public_deps} ${LAYER_LIBS} PRIVATE ${private_deps})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${include_root})
    target_link_libraries(${name} INTERFACE ${LAYER_DEPS} ${LAYER_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY TURFOMEX_LAYERS ${name})
  set_property(GLOBAL PROPERTY TURFOMEX_LAYER_OF_${folder} ${name})
endfunction()
