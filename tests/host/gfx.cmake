zorteka_test(host_gfx_tests LABEL unit SOURCES gfx_recording_tests.cpp)
zorteka_test(host_gfx_render_tests LABEL render SOURCES gfx_render_tests.cpp)
