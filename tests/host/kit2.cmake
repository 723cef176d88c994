zorteka_test(host_effect_tests LABEL render SOURCES effect_tests.cpp)
zorteka_test(host_sprite_tests LABEL render SOURCES sprite_tests.cpp)
zorteka_test(host_font_tests LABEL render SOURCES font_tests.cpp GAME)
