# The main window: construction, status channel and input blocker, pages, commands, labels,
# the splash window and one whole build with a stand-in compiler.
foreach(suite window_construction window_status window_pages window_commands configlistener
        splashwindow window_build)
    frameloom_qtest(frameloom_${suite}_test
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/${suite}_test.cpp ${CMAKE_CURRENT_LIST_DIR}/windowfixture.h
        LIBS frameloom_ui)
endforeach()

# Closing the window during a build with a hung compiler ends the program promptly.
frameloom_qtest(frameloom_window_close_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/window_close_test.cpp ${CMAKE_CURRENT_LIST_DIR}/windowfixture.h
    LIBS frameloom_ui)
