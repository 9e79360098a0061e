# The main window: construction, status channel and input blocker, pages, commands, labels,
# the splash window and one whole build with a stand-in compiler.
foreach(suite window_construction window_status window_pages window_commands configlistener
        splashwindow window_build)
    frameloom_qtest(frameloom_${suite}_test
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/${suite}_test.cpp ${CMAKE_CURRENT_LIST_DIR}/windowfixture.h
        LIBS frameloom_ui)
endforeach()
