include(GoogleTest)

# zorteka_test(name LABEL unit|render|net|integration SOURCES ... [LIBS ...] [GAME])
#   GAME: the sources hold game texts and compile with the game's CP932 literals.
function(zorteka_test name)
  cmake_parse_arguments(T "GAME" "LABEL" "SOURCES;LIBS" ${ARGN})
  # A listed source that is not there is an error: a test must not vanish from the suite unseen.
  foreach(source ${T_SOURCES})
    if(NOT IS_ABSOLUTE ${source})
      set(source ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    endif()
    if(NOT EXISTS ${source})
      message(FATAL_ERROR "${name}: the test source ${source} is missing")
    endif()
  endforeach()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE zorteka_game GTest::gtest_main GTest::gmock ${T_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # A test's own code builds lighter than the game it tests: the suite is compiled for every run and
  # its time goes into the game's code, which keeps the build's optimisation. Line tables stay, so
  # failures and the sanitizers' reports still name files and lines.
  if(ZORTEKA_SANITIZE)
    target_compile_options(${name} PRIVATE -Og -g1)
  else()
    target_compile_options(${name} PRIVATE -O1 -g1)
  endif()
  target_compile_definitions(${name} PRIVATE
    ZORTEKA_GAME_DIR="${ZORTEKA_GAME_DIR}" ZORTEKA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ZORTEKA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # Tests read it through tests/support/sanitized_build.h to run long replays in a shorter form.
  if(ZORTEKA_SANITIZE)
    target_compile_definitions(${name} PRIVATE ZORTEKA_SANITIZED_BUILD=1)
  endif()
  if(T_GAME)
    zorteka_game_charset(${name})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${T_LABEL} TIMEOUT 300)

  # The environment every test needs, so that a plain ctest run needs no wrapper: no sound card
  # (tests that listen switch to the disk driver themselves), no SDL signal handlers (a time-out
  # ends a hung test), and render tests draw through Mesa with no X server; everything else
  # inherits the display of the test command. No session bus either: without an address SDL's
  # start-up asks D-Bus to launch one and reads the launcher's pipe to its end, and a process forked
  # meanwhile by another thread of the test (xdotool, a search of the window tree) inherits that pipe
  # and holds it open: the window never comes, and the thread that waits for it never ends.
  # Mesa draws on one thread: tests run side by side on every core, and a rasteriser thread per core
  # in each of them spends more time handing work over than drawing (the whole-game runs, the
  # suite's longest, ask for more; tests/integration/program_run.h).
  set(env SDL_AUDIODRIVER=dummy SDL_NO_SIGNAL_HANDLERS=1 DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/zorteka-no-session-bus
    LP_NUM_THREADS=1)
  if(T_LABEL STREQUAL "render")
    list(APPEND env SDL_VIDEODRIVER=offscreen)
  endif()
  if(ZORTEKA_SANITIZE)
    # The leak checker stops every thread of the process to scan it, and Mesa's threads, alive in
    # a GL test until its very end, can make that stop crash after the test passed. GL tests keep
    # the address and behaviour checks; the code they draw with is leak-checked by the unit tests
    # that draw through the recording device.
    set(leaks 1)
    if(T_LABEL STREQUAL "render")
      set(leaks 0)
    endif()
    list(APPEND env ASAN_OPTIONS=abort_on_error=0:detect_leaks=${leaks}
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
      LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan.supp:print_suppressions=0)
  endif()
  # gtest_discover_tests splits the lists among its PROPERTIES, so the environment is set on the
  # discovered tests by a script that CTest reads after the discovery's own.
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${script} "foreach(test IN LISTS ${name}_TESTS)\n"
    "  set_tests_properties(\"\${test}\" PROPERTIES ENVIRONMENT [==[${env}]==])\nendforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
