# The client code of a Wayland protocol, which wayland-scanner writes into the
# current build folder, built into a target with libwayland-client.
find_package(PkgConfig REQUIRED)
pkg_check_modules(WaylandClient REQUIRED IMPORTED_TARGET wayland-client)
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)
# wayland-scanner writes the protocol tables in C.
enable_language(C)

function(pastrel_wayland_protocol target protocol)
    get_filename_component(base ${protocol} NAME_WE)
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/${base})
    add_custom_command(OUTPUT ${generated}-client-protocol.h ${generated}-protocol.c
        COMMAND ${WAYLAND_SCANNER} client-header ${protocol} ${generated}-client-protocol.h
        COMMAND ${WAYLAND_SCANNER} private-code ${protocol} ${generated}-protocol.c
        DEPENDS ${protocol})
    target_sources(${target} PRIVATE ${generated}-client-protocol.h ${generated}-protocol.c)
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
    target_link_libraries(${target} PRIVATE PkgConfig::WaylandClient)
endfunction()
