zorteka_test(host_input_tests LABEL unit SOURCES input_tests.cpp)
zorteka_test(host_audio_tests LABEL unit SOURCES audio_tests.cpp)
