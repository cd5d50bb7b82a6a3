# Run by CPack once the packages are made: writes SHA256SUMS beside them, in the
# form `sha256sum --check` reads.
set(sums "")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    file(SHA256 "${package}" sum)
    cmake_path(GET package FILENAME name)
    string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE "${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS" "${sums}")
