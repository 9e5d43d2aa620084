# Source lists shared by the Windows build and the native build.
#  - logic: window-free code (no windows.h) of every subsystem folder, built
#    for Windows and natively;
#  - platform/win32_*.cpp and platform/ui/: the Windows binding and the
#    window layer;
#  - platform/native_*.cpp: what the native build puts in its place;
#  - the windows and commands of each subsystem and of app/, in their ui/
#    folders (Windows only).
set(_root ${CMAKE_CURRENT_LIST_DIR}/..)
set(TARVOLIN_SUBSYSTEMS tracklist tags playlists winamp fileops)
set(_logic ${_root}/platform/*.cpp ${_root}/app/*.cpp)
set(_forms ${_root}/app/ui/*.cpp)
foreach(subsystem ${TARVOLIN_SUBSYSTEMS})
  list(APPEND _logic ${_root}/${subsystem}/*.cpp)
  list(APPEND _forms ${_root}/${subsystem}/ui/*.cpp)
endforeach()
file(GLOB TARVOLIN_LOGIC_SOURCES CONFIGURE_DEPENDS ${_logic})
file(GLOB TARVOLIN_FORM_SOURCES CONFIGURE_DEPENDS ${_forms})
list(FILTER TARVOLIN_FORM_SOURCES EXCLUDE REGEX "/app/ui/winmain\\.cpp$")
list(FILTER TARVOLIN_LOGIC_SOURCES EXCLUDE REGEX "/platform/(win32|native)_[^/]*$")
file(GLOB TARVOLIN_WIN32_SOURCES CONFIGURE_DEPENDS ${_root}/platform/win32_*.cpp
     ${_root}/platform/ui/*.cpp)
file(GLOB TARVOLIN_NATIVE_SOURCES CONFIGURE_DEPENDS ${_root}/platform/native_*.cpp)

# Test programs: one per folder of tests/. Files named *_wintest.cpp need
# Windows (real files, the Win32 binding) and are left out natively.
# The ui suite holds Windows tests only (the window layer).
set(TARVOLIN_TEST_SUITES tracklist tags playlists winamp fileops platform ui app)
