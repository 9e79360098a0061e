# The main window: construction, status channel and input blocker, pages, commands, labels.
foreach(suite window_construction window_status window_pages window_commands configlistener
        splashwindow)
    frameloom_qtest(frameloom_${suite}_test
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/${suite}_test.cpp ${CMAKE_CURRENT_LIST_DIR}/windowfixture.h
        LIBS frameloom_ui)
endforeach()
