# Run by CPack once it has made the packages. CPack packs the staged files in
# the order the file system lists them, and counts the .deb's Installed-Size
# from the sizes it gives folders, both of which differ from one file system to
# the next. So each package is packed again in a fixed order, the .deb by
# dpkg-deb as Debian packs its own, with Installed-Size counted as dpkg does
# (each file's KiB rounded up, 1 for anything else), the zip by name. Then
# SHA256SUMS is written beside them, in the form `sha256sum --check` reads.
set(sums "")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.deb$")
        set(tree "${CPACK_TOPLEVEL_DIRECTORY}/unpacked-deb")
        file(REMOVE_RECURSE "${tree}")
        execute_process(COMMAND dpkg-deb --raw-extract "${package}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
        file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${tree}" "${tree}/*")
        list(FILTER entries EXCLUDE REGEX "^DEBIAN(/|$)")
        set(kib 0)
        foreach(entry IN LISTS entries)
            if(IS_SYMLINK "${tree}/${entry}" OR IS_DIRECTORY "${tree}/${entry}")
                math(EXPR kib "${kib} + 1")
            else()
                file(SIZE "${tree}/${entry}" size)
                math(EXPR kib "${kib} + (${size} + 1023) / 1024")
            endif()
        endforeach()
        file(READ "${tree}/DEBIAN/control" control)
        string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n" control "${control}")
        file(WRITE "${tree}/DEBIAN/control" "${control}")
        execute_process(COMMAND dpkg-deb --root-owner-group --build "${tree}" "${package}"
            OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    else()
        execute_process(COMMAND python3 -c [=[
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as packed:
    members = sorted(((info, packed.read(info)) for info in packed.infolist()), key=lambda m: m[0].filename)
with zipfile.ZipFile(sys.argv[1], "w") as repacked:
    for info, data in members:
        repacked.writestr(info, data)
]=] "${package}" COMMAND_ERROR_IS_FATAL ANY)
    endif()
    file(SHA256 "${package}" sum)
    cmake_path(GET package FILENAME name)
    string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE "${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS" "${sums}")
