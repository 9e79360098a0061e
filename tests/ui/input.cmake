# The editor under real mouse events, the slide strip's geometry, the skin dialog on a small
# screen, and the window's place under a real window manager (Xvfb, openbox and xprop).
frameloom_qtest(frameloom_window_input_test
    SOURCES window_input_test.cpp windowfixture.h LIBS frameloom_ui)
frameloom_qtest(frameloom_window_geometry_test
    SOURCES window_geometry_test.cpp windowfixture.h LIBS frameloom_ui)
frameloom_qtest(frameloom_skinner_smallscreen_test
    SOURCES skinner_smallscreen_test.cpp modalwatch.h LIBS frameloom_ui)
frameloom_qtest(frameloom_window_placement_test
    SOURCES window_placement_test.cpp windowfixture.h LIBS frameloom_ui)
