# The Windows build: the installer exe, its stand-in payload, the driver and
# the tests that run under Wine.
set(MINIZIP_SOURCE_DIR /var/cache/veltrane/minizip CACHE PATH
    "minizip's unzip sources (tools/install-deps.sh puts them there)")
set(ZLIB_SOURCE_DIR /var/cache/veltrane/zlib CACHE PATH
    "zlib's inflate and CRC-32 sources (tools/install-deps.sh puts them there)")
set(SMALL -Os -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables -ffunction-sections -fdata-sections)
set(LINK_SMALL -static -s -Wl,--gc-sections)

foreach(lib zlib minizip)
  string(TOUPPER ${lib} LIB)
  if(EXISTS ${${LIB}_SOURCE_DIR}/VERSION)
    file(STRINGS ${${LIB}_SOURCE_DIR}/VERSION version LIMIT_COUNT 1)
    message(STATUS "${lib} ${version}, from Debian's source package")
  endif()
endforeach()

# Only raw inflate and CRC-32, built for size: no gzip wrapper; the CRC and
# fixed Huffman tables are made on first use, in .bss rather than in the file
# (the fixed ones without a lock: only the user-interface thread unpacks).
add_library(zlib STATIC ${ZLIB_SOURCE_DIR}/inflate.c ${ZLIB_SOURCE_DIR}/inffast.c
            ${ZLIB_SOURCE_DIR}/inftrees.c ${ZLIB_SOURCE_DIR}/crc32.c ${ZLIB_SOURCE_DIR}/adler32.c
            ${ZLIB_SOURCE_DIR}/zutil.c)
target_include_directories(zlib PUBLIC ${ZLIB_SOURCE_DIR})
# No -fdata-sections: this compiler then puts zeroed data, such as the CRC
# tables made at run time, in the file instead of in .bss.
target_compile_options(zlib PRIVATE -Os -w -ffunction-sections -fno-asynchronous-unwind-tables)
target_compile_definitions(zlib PRIVATE NO_GZIP DYNAMIC_CRC_TABLE BUILDFIXED)
# The inner loop of unpacking, for speed.
set_source_files_properties(${ZLIB_SOURCE_DIR}/inffast.c
                            PROPERTIES COMPILE_OPTIONS -O2)

add_library(minizip STATIC ${MINIZIP_SOURCE_DIR}/unzip.c ${MINIZIP_SOURCE_DIR}/ioapi.c
            ${MINIZIP_SOURCE_DIR}/iowin32.c)
target_include_directories(minizip PUBLIC ${MINIZIP_SOURCE_DIR})
target_compile_options(minizip PRIVATE -Os -w -ffunction-sections -fdata-sections
                       -fno-asynchronous-unwind-tables)
# USE_FILE32API: the stdio fallback, which the Win32 file functions replace,
# without the 64-bit stdio calls. Entries are read 64 KiB at a time.
target_compile_definitions(minizip PRIVATE NOUNCRYPT NOCRYPT USE_FILE32API UNZ_BUFSIZE=65536)
target_link_libraries(minizip PUBLIC zlib)

file(GLOB WIN32_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/win32/*.cpp)
list(FILTER WIN32_SOURCES EXCLUDE REGEX "winmain\\.cpp$")
add_library(platform_win32 STATIC ${WIN32_SOURCES} ${PORTABLE_PLATFORM})
target_compile_options(platform_win32 PRIVATE ${SMALL})
target_link_libraries(platform_win32 PUBLIC minizip ole32 uuid shell32 wininet comctl32 gdi32 user32)

# Stand-ins for the three programs of the product.
add_executable(standin WIN32 tools/standin.cpp)
target_compile_options(standin PRIVATE ${SMALL})
target_link_options(standin PRIVATE ${LINK_SMALL})

# The archive and the two documents, made at build time.
set(PAYLOAD_OUT ${CMAKE_BINARY_DIR}/payload)
if(PAYLOAD_DIR)
  set(MEMBERS_ARGS --members ${PAYLOAD_DIR})
  set(MEMBERS_DEPS)
else()
  set(MEMBERS_ARGS --standin $<TARGET_FILE:standin>)
  set(MEMBERS_DEPS standin)
endif()
file(GLOB PAYLOAD_DOCS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/installer/payload/*.txt)
add_custom_command(
  OUTPUT ${PAYLOAD_OUT}/Veltrane.zip ${PAYLOAD_OUT}/license.gbk ${PAYLOAD_OUT}/notes.gbk
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/make_payload.py
          --docs ${CMAKE_SOURCE_DIR}/installer/payload ${MEMBERS_ARGS} --out ${PAYLOAD_OUT}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_payload.py ${PAYLOAD_DOCS} ${MEMBERS_DEPS}
  VERBATIM)
add_custom_target(payload DEPENDS ${PAYLOAD_OUT}/Veltrane.zip)
add_test(NAME payload_form COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/payload/payload_test.py
         ${PAYLOAD_OUT} ${CMAKE_SOURCE_DIR}/installer/payload)
set_source_files_properties(installer/payload/payload.S PROPERTIES
  OBJECT_DEPENDS "${PAYLOAD_OUT}/Veltrane.zip;${PAYLOAD_OUT}/license.gbk;${PAYLOAD_OUT}/notes.gbk"
  COMPILE_DEFINITIONS "PAYLOAD_OUT=${PAYLOAD_OUT}")

# The application icon, drawn at build time.
set(ICON_OUT ${CMAKE_BINARY_DIR}/icon)
add_custom_command(
  OUTPUT ${ICON_OUT}/installer.ico
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ICON_OUT}
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/make_icon.py ${ICON_OUT}/installer.ico
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_icon.py
  VERBATIM)
set_source_files_properties(installer/installer.rc PROPERTIES
  OBJECT_DEPENDS ${ICON_OUT}/installer.ico INCLUDE_DIRECTORIES ${ICON_OUT})

add_executable(VeltraneSetup WIN32 ${INSTALLER_SOURCES} platform/win32/winmain.cpp
               installer/payload/payload.S installer/installer.rc ${ICON_OUT}/installer.ico)
target_compile_definitions(VeltraneSetup PRIVATE ${SETTINGS})
target_compile_options(VeltraneSetup PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${SMALL}>)
target_link_options(VeltraneSetup PRIVATE ${LINK_SMALL})
target_link_libraries(VeltraneSetup PRIVATE platform_win32)
add_dependencies(VeltraneSetup payload)
enable_language(ASM)

# The driver the end-to-end tests steer the installer with.
file(GLOB DRIVER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/driver/*.cpp)
if(DRIVER_SOURCES)
  add_executable(driver ${DRIVER_SOURCES})
  target_link_options(driver PRIVATE -static)
  target_link_libraries(driver PRIVATE user32 gdi32 kernel32)
  # The install tests' commands read the registry and shell links.
  target_link_libraries(driver PRIVATE advapi32 ole32 uuid)
endif()

# The install counter's web server on COUNTER_HOST (a loopback address) port 80, for the HTTP tests and
# the end-to-end runs; its files are in COUNTER_DIR (tests/counter_server.py).
set(COUNTER_DIR ${CMAKE_BINARY_DIR}/counter)
set(COUNTER_SERVER /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/counter_server.py
    --dir ${COUNTER_DIR} --host ${COUNTER_HOST})
add_test(NAME counter_server_start COMMAND ${COUNTER_SERVER} --daemon)
add_test(NAME counter_server_stop COMMAND ${COUNTER_SERVER} --stop)
# The Wine tests need both the server and the drives: one fixture of two parts.
set_tests_properties(counter_server_start PROPERTIES FIXTURES_SETUP "counter;wine_world")
set_tests_properties(counter_server_stop PROPERTIES FIXTURES_CLEANUP "counter;wine_world")

# A small program on the window units, for the end-to-end tests.
add_executable(window_app WIN32 tests/e2e/window_app.cpp platform/win32/winmain.cpp)
target_include_directories(window_app PRIVATE ${CMAKE_SOURCE_DIR})
target_link_options(window_app PRIVATE -static)
target_link_libraries(window_app PRIVATE platform_win32)

# Tests of the platform against the real system, under Wine.
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# googletest's own texts are not GBK, and C++20's <chrono> holds a µ that GBK
# lacks.
target_compile_options(gtest PRIVATE -fexec-charset=UTF-8)
file(GLOB WINE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/wine/*.cpp)
if(WINE_TESTS)
  add_executable(wine_tests ${WINE_TESTS} installer/payload/payload.S)
  target_include_directories(wine_tests PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_options(wine_tests PRIVATE -static)
  target_link_libraries(wine_tests PRIVATE platform_win32 gtest_main version)
  target_compile_definitions(wine_tests PRIVATE $<$<COMPILE_LANGUAGE:CXX>:PAYLOAD_OUT="${PAYLOAD_OUT}">)
  # Files of the Linux side, seen through Wine's drive Z:.
  target_compile_definitions(wine_tests PRIVATE COUNTER_DIR="Z:${COUNTER_DIR}" ${SETTINGS}
                             STANDIN_EXE="Z:$<TARGET_FILE:standin>"
                             SETUP_EXE="Z:$<TARGET_FILE:VeltraneSetup>")
  add_dependencies(wine_tests payload standin VeltraneSetup)
  include(GoogleTest)
  # Drives M: to Q: for the file tests (tools/wine-drives.sh says which is which).
  set(TEST_DRIVES ${CMAKE_BINARY_DIR}/drives)
  add_test(NAME wine_drives_setup COMMAND bash ${CMAKE_SOURCE_DIR}/tools/wine-drives.sh setup ${TEST_DRIVES})
  add_test(NAME wine_drives_cleanup COMMAND bash ${CMAKE_SOURCE_DIR}/tools/wine-drives.sh cleanup ${TEST_DRIVES})
  set_tests_properties(wine_drives_setup PROPERTIES FIXTURES_SETUP wine_world)
  set_tests_properties(wine_drives_cleanup PROPERTIES FIXTURES_CLEANUP wine_world)
  gtest_discover_tests(wine_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES FIXTURES_REQUIRED wine_world
               ENVIRONMENT "VELTRANE_TEST_DRIVES=writable=M: missing=N: read-only=O: held=P: full=Q:")
endif()

# End-to-end runs of the installer exe, driven from outside.
file(GLOB E2E_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/test_*.py)
if(E2E_TESTS)
  add_test(NAME e2e COMMAND /usr/bin/python3 -m pytest -q ${CMAKE_SOURCE_DIR}/tests/e2e)
  set_tests_properties(e2e PROPERTIES ENVIRONMENT "VELTRANE_BUILD=${CMAKE_BINARY_DIR}"
                       TIMEOUT 1800 FIXTURES_REQUIRED counter)
endif()
