# Hardens the Linux program as Debian builds its own packages: the flags of
# dpkg-buildflags with every hardening feature on, in every build type but Debug
# (fortification needs the optimiser). The build type keeps choosing the
# optimisation and debug levels, and the folder maps come from the top level.
find_program(PASTREL_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

function(debian_build_flags name output)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${PASTREL_DPKG_BUILDFLAGS} --get ${name}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-g$|^-O|^-ffile-prefix-map=")
    set(${output} ${flags} PARENT_SCOPE)
endfunction()

debian_build_flags(CPPFLAGS preprocessor_flags)
debian_build_flags(CXXFLAGS compiler_flags)
debian_build_flags(LDFLAGS linker_flags)
# Debian 12's dpkg-buildflags does not know these two yet; Debian 13's gives them.
foreach(flag -fstack-clash-protection -fcf-protection)
    if(NOT flag IN_LIST compiler_flags)
        list(APPEND compiler_flags ${flag})
    endif()
endforeach()

add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${preprocessor_flags};${compiler_flags}>")
add_link_options("$<$<NOT:$<CONFIG:Debug>>:${linker_flags}>")
