# The game's folders stand as a stack: every include of a game file points to its own folder or to one
# below it. Run at configure time (a file that includes upwards stops the configure with the list of
# offenders) and as a script: cmake -DLAYER_ROOT=DIR -P check_layers.cmake.
# Tests, tools and benchmarks stand above the game and may include anything.

set(ZORTEKA_LAYERS host movedata shell record platform content models match characters scenes palette program)

function(zorteka_check_layers root)
  set(offenders "")
  foreach(folder ${ZORTEKA_LAYERS})
    list(FIND ZORTEKA_LAYERS ${folder} own_rank)
    file(GLOB sources ${root}/${folder}/*.h ${root}/${folder}/*.cpp ${root}/${folder}/*/*.h ${root}/${folder}/*/*.cpp)
    foreach(source ${sources})
      file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
      foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
        string(REGEX REPLACE "^(\\.\\./)+" "" header "${header}")
        if(NOT header MATCHES "/")
          continue()
        endif()
        string(REGEX REPLACE "/.*" "" target_folder "${header}")
        list(FIND ZORTEKA_LAYERS ${target_folder} target_rank)
        if(target_rank GREATER own_rank)
          file(RELATIVE_PATH shown ${root} ${source})
          string(APPEND offenders "\n  ${shown} includes ${header} (${target_folder} stands above ${folder})")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(offenders)
    list(JOIN ZORTEKA_LAYERS " " order)
    message(FATAL_ERROR "Includes that run up the layers (${order}, bottom first):${offenders}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  zorteka_check_layers(${LAYER_ROOT})
endif()
