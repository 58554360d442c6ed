# turfomex_layer(NAME FOLDER [DEPS target...] [LIBS lib...])
#
# One layer of the program: a static library built from the sources of one
# folder of src/ (that folder only, not its subfolders). Its headers are
# reachable, at their usual "folder/file.h" paths, only through an include
# folder of its own in the build tree, which holds a link to each header of
# the layer and nothing else. A layer therefore sees its own headers and
# those of the layers it links, and an include of any other layer's header
# fails to build.
function(turfomex_layer name folder)
  cmake_parse_arguments(LAYER "" "" "DEPS;LIBS" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/src/${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  # A program's main is built into the program, not into its layer.
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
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
    target_link_libraries(${name} PUBLIC ${LAYER_DEPS} ${LAYER_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${include_root})
    target_link_libraries(${name} INTERFACE ${LAYER_DEPS} ${LAYER_LIBS})
  endif()
endfunction()
