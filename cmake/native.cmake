# The native build: installer/ against the scripted platform, with sanitizers.
find_package(GTest REQUIRED)
set(SANITIZE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)

file(GLOB FAKE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fake/*.cpp)
file(GLOB NATIVE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/native/*.cpp)
add_executable(native_tests ${NATIVE_TESTS} ${FAKE_SOURCES} ${INSTALLER_SOURCES}
               ${PORTABLE_PLATFORM})
target_compile_definitions(native_tests PRIVATE ${SETTINGS})
target_include_directories(native_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(native_tests PRIVATE ${SANITIZE} -g)
target_link_options(native_tests PRIVATE ${SANITIZE})
target_link_libraries(native_tests PRIVATE GTest::gtest_main)
include(GoogleTest)
gtest_discover_tests(native_tests)

# The set-up scripts' own logic.
add_test(NAME setup_scripts COMMAND /usr/bin/python3 -m pytest -q -p no:cacheprovider
         ${CMAKE_SOURCE_DIR}/tests/setup)
