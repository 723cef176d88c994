# The network session: in-process sessions and raw sockets on 127.0.0.1, plus a peer program for the
# tests that need the other side in a process of its own.
add_executable(net_peer ${CMAKE_CURRENT_LIST_DIR}/net_peer.cpp)
target_link_libraries(net_peer PRIVATE zorteka_host)

zorteka_test(net_tests LABEL net SOURCES net_tests.cpp)
target_compile_definitions(net_tests PRIVATE ZORTEKA_NET_PEER="$<TARGET_FILE:net_peer>")
add_dependencies(net_tests net_peer)
