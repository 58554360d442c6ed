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

# _turfomex_included_layers(WHAT OWN_FOLDER DEPS layer... FILES file... HEADERS file...)
#
# Holds the quoted includes of FILES to the tiers (WHAT names the layer or
# program in the messages; OWN_FOLDER's headers are its own, and need no
# DEPS) and every layer of DEPS to being included. Sets _turfomex_public in
# the caller to the layers that HEADERS include.
function(_turfomex_included_layers what own_folder)
  cmake_parse_arguments(ARG "" "" "DEPS;FILES;HEADERS" ${ARGN})
  set(public_deps)
  set(used_deps)
  foreach(file IN LISTS ARG_FILES)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${file})
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" path "${line}")
      get_filename_component(included_folder "${path}" DIRECTORY)
      if(path MATCHES "(^|/)\\.\\.?/" OR included_folder STREQUAL "")
        message(SEND_ERROR "${what} may not include \"${path}\" (${shown}): a header is "
                            "included as \"folder/file.h\" from src/, never relative to the file")
      endif()
      if(NOT EXISTS ${PROJECT_SOURCE_DIR}/src/${path})
        message(SEND_ERROR "${what}: ${shown} includes \"${path}\", which is no header "
                            "of any layer")
      endif()
      if(included_folder STREQUAL own_folder)
        continue()
      endif()
      get_property(owner GLOBAL PROPERTY TURFOMEX_LAYER_OF_${included_folder})
      if(NOT owner)
        message(SEND_ERROR "${what}: ${shown} includes \"${path}\", which is no header "
                            "of any layer")
      endif()
      if(NOT owner IN_LIST ARG_DEPS)
        message(SEND_ERROR "${what} may not use ${owner}: ${shown} includes \"${path}\" "
                            "but ${owner} is not among its DEPS")
      endif()
      list(APPEND used_deps ${owner})
      if(file IN_LIST ARG_HEADERS)
        list(APPEND public_deps ${owner})
      endif()
    endforeach()
  endforeach()
  foreach(dep IN LISTS ARG_DEPS)
    if(NOT dep IN_LIST used_deps)
      message(SEND_ERROR "${what} names ${dep} among its DEPS but includes none of its "
                          "headers")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES public_deps)
  set(_turfomex_public ${public_deps} PARENT_SCOPE)
endfunction()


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
  # A program's main is built into the program (turfomex_program), not into
  # its layer.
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

  _turfomex_included_layers("layer ${name}" "${folder}" DEPS ${LAYER_DEPS} FILES ${headers} ${sources}
                           HEADERS ${headers})
  set(public_deps ${_turfomex_public})
  set(private_deps)
  foreach(dep IN LISTS LAYER_DEPS)
    if(NOT dep IN_LIST public_deps)
      list(APPEND private_deps ${dep})
    endif()
  endforeach()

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
  set_property(GLOBAL PROPERTY TURFOMEX_FOLDER_OF_${name} ${folder})
endfunction()

# turfomex_program(NAME MAIN [DEPS layer...] [LIBS lib...])
#
# The program: an executable built from one main source (MAIN, under src/),
# linked with the layers of DEPS. The configure step holds its includes to
# the layers' rules: each is "folder/file.h" of a layer named in DEPS (its
# own folder is no exception), and each layer named in DEPS is included.
function(turfomex_program name main)
  cmake_parse_arguments(PROGRAM "" "" "DEPS;LIBS" ${ARGN})
  get_property(defined GLOBAL PROPERTY TURFOMEX_LAYERS)
  foreach(dep IN LISTS PROGRAM_DEPS)
    if(NOT dep IN_LIST defined)
      message(SEND_ERROR "program ${name} may not use ${dep}: it is no layer defined before it")
    endif()
  endforeach()
  set(source ${PROJECT_SOURCE_DIR}/src/${main})
  _turfomex_included_layers("program ${name}" "" DEPS ${PROGRAM_DEPS} FILES ${source})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${PROGRAM_DEPS} ${PROGRAM_LIBS})
endfunction()

# turfomex_check_tier_comment(FILE)
#
# The comment in FILE that starts "# The layers, bottom to top" names every
# layer's folder in its first column ("status", "numeric, text", or
# "screens/*" for every folder of screens/): a layer missing from it is
# refused, so that the comment stays the tree's map.
function(turfomex_check_tier_comment file)
  file(STRINGS ${file} lines)
  set(in_comment FALSE)
  set(named)
  foreach(line IN LISTS lines)
    if(line MATCHES "^# The layers, bottom to top")
      set(in_comment TRUE)
      continue()
    endif()
    if(in_comment AND NOT line MATCHES "^#")
      break()
    endif()
    if(in_comment AND line MATCHES "^#   ([a-z/*]+(, [a-z/*]+)*)( |$)")
      string(REPLACE ", " ";" folders "${CMAKE_MATCH_1}")
      list(APPEND named ${folders})
    endif()
  endforeach()
  file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${file})
  get_property(layers GLOBAL PROPERTY TURFOMEX_LAYERS)
  foreach(layer IN LISTS layers)
    get_property(folder GLOBAL PROPERTY TURFOMEX_FOLDER_OF_${layer})
    get_filename_component(parent "${folder}" DIRECTORY)
    if(NOT folder IN_LIST named AND NOT (parent AND "${parent}/*" IN_LIST named))
      message(SEND_ERROR "layer ${layer}: its folder ${folder} is missing from the tier comment "
                          "of ${shown}")
    endif()
  endforeach()
endfunction()
