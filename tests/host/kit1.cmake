zorteka_test(host_math_tests LABEL unit SOURCES math_tests.cpp)
zorteka_test(host_image_tests LABEL unit SOURCES image_tests.cpp)
zorteka_test(host_mesh_tests LABEL unit SOURCES mesh_tests.cpp)
zorteka_test(host_x_file_tests LABEL unit SOURCES x_file_tests.cpp)
