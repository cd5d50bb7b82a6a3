"""Reads a 64-bit Windows program's PE file as the Windows loader does, with no
tool's layout between, and prints:
  os-version MAJOR.MINOR         the Windows version its header asks for
  subsystem-version MAJOR.MINOR
  import DLL FUNCTION            one line an import by name, the DLL in lower case
  import DLL ordinal-N           one line an import by ordinal
Usage: python3 pe_imports.py PROGRAM.exe"""
import struct
import sys

IMPORT_DIRECTORY = 1


def fail(message):
    sys.exit(f"{sys.argv[1]}: {message}")


data = open(sys.argv[1], "rb").read()
if data[:2] != b"MZ":
    fail("not a PE file (no MZ header)")
pe = struct.unpack_from("<I", data, 0x3C)[0]
if data[pe:pe + 4] != b"PE\0\0":
    fail("not a PE file (no PE signature)")
sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
optional = pe + 24
if struct.unpack_from("<H", data, optional)[0] != 0x20B:
    fail("not a 64-bit program (no PE32+ optional header)")
os_major, os_minor = struct.unpack_from("<HH", data, optional + 40)
subsystem_major, subsystem_minor = struct.unpack_from("<HH", data, optional + 48)
print(f"os-version {os_major}.{os_minor}")
print(f"subsystem-version {subsystem_major}.{subsystem_minor}")

directories = optional + 112
directory_count = struct.unpack_from("<I", data, directories - 4)[0]
if directory_count <= IMPORT_DIRECTORY:
    sys.exit(0)
imports_at = struct.unpack_from("<I", data, directories + 8 * IMPORT_DIRECTORY)[0]
if imports_at == 0:
    sys.exit(0)

section_table = optional + optional_size
mapped = [struct.unpack_from("<4I", data, section_table + 40 * i + 8) for i in range(sections)]


def offset(rva):
    """Where in the file the byte the loader maps at RVA lies."""
    for size, address, raw_size, raw_at in mapped:
        if address <= rva < address + max(size, raw_size):
            return raw_at + rva - address
    fail(f"address {rva:#x} lies in no section")


def name_at(rva):
    start = offset(rva)
    return data[start:data.index(b"\0", start)].decode("ascii")


descriptor = offset(imports_at)
while True:
    names, _, _, dll_name, addresses = struct.unpack_from("<5I", data, descriptor)
    if dll_name == 0:
        break
    dll = name_at(dll_name).lower()
    # Without a name table, the address table holds the same entries in the file.
    thunk = offset(names or addresses)
    while entry := struct.unpack_from("<Q", data, thunk)[0]:
        if entry & 1 << 63:
            print(f"import {dll} ordinal-{entry & 0xFFFF}")
        else:
            print(f"import {dll} {name_at((entry & 0x7FFFFFFF) + 2)}")
        thunk += 8
    descriptor += 20
