# THIRD-PARTY-NOTICES.txt for the portable zip. pastrel.exe is linked statically
# with the MinGW-w64 runtime, winpthreads and GCC's runtime libraries (the last
# under the GCC Runtime Library Exception), whose notices must go with it: they
# are the copyright files of the Debian packages that install those libraries,
# whole, with Windows line ends. A package upgrade configures the build again.
set(runtime_libraries
    "the MinGW-w64 runtime=libmingwex.a"
    "winpthreads=libwinpthread.a"
    "GCC's runtime library (libgcc)=libgcc.a"
    "GCC's C++ library (libstdc++)=libstdc++.a"
    "GCC's stack protector (libssp)=libssp.a")

set(contents "")
set(copyright_files "")
foreach(entry IN LISTS runtime_libraries)
    string(REGEX MATCH "^(.*)=(.*)$" entry "${entry}")
    set(component "${CMAKE_MATCH_1}")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${CMAKE_MATCH_2}
        OUTPUT_VARIABLE library OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    file(REAL_PATH "${library}" library)
    execute_process(COMMAND dpkg-query --search "${library}"
        OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCH "^[^:]+" package "${owner}")
    execute_process(COMMAND dpkg-query --show --showformat=\${Version} ${package}
        OUTPUT_VARIABLE version COMMAND_ERROR_IS_FATAL ANY)
    file(REAL_PATH /usr/share/doc/${package}/copyright copyright)
    list(APPEND copyright_files "${copyright}")
    string(APPEND contents "  ${component}, from ${package} ${version}\n")
endforeach()
list(REMOVE_DUPLICATES copyright_files)

set(notices "pastrel.exe holds parts of these libraries, linked into it, each from
the Debian package named:\n\n${contents}
The copyright files of those packages follow, as Debian ships them.\n")
foreach(copyright IN LISTS copyright_files)
    file(READ "${copyright}" text)
    string(APPEND notices "\n==== ${copyright}\n\n${text}")
endforeach()
string(REPLACE "\n" "\r\n" notices "${notices}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt "${notices}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${copyright_files})
