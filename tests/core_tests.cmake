# The core's tests, the same on every platform: each platform's addresses_test
# adds its file system's.
set(core_test_sources
    line_rules_test.cpp line_end_scan_test.cpp copy_run_test.cpp start_up_test.cpp
    spin_rules_test.cpp message_box_texts_test.cpp
    entry_text_test.cpp list_path_test.cpp memory_source.h)
list(TRANSFORM core_test_sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
