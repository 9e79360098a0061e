# The main window: construction, status channel and input blocker, pages, commands, labels,
# the splash window, one whole build with a stand-in compiler, and Open's checks and pictures.
foreach(suite window_construction window_status window_pages window_commands configlistener
        splashwindow window_build window_open)
    frameloom_qtest(frameloom_${suite}_test
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/${suite}_test.cpp ${CMAKE_CURRENT_LIST_DIR}/windowfixture.h
        LIBS frameloom_ui)
endforeach()

# Closing the window during a build with a hung compiler ends the program promptly.
frameloom_qtest(frameloom_window_close_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/window_close_test.cpp ${CMAKE_CURRENT_LIST_DIR}/windowfixture.h
    LIBS frameloom_ui)

# What the window tells the user about failures, start-up included.
frameloom_qtest(frameloom_window_failures_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/window_failures_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/windowfixture.h
    LIBS frameloom_ui)
add_dependencies(frameloom_window_failures_test frameloom)
target_compile_definitions(frameloom_window_failures_test PRIVATE
    FRAMELOOM_PROGRAM="$<TARGET_FILE:frameloom>")
