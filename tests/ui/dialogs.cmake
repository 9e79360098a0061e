# The configuration page's dialogs and the shared chooser's uses.
frameloom_qtest(frameloom_musiclinedialog_test
    SOURCES musiclinedialog_test.cpp modalwatch.h LIBS frameloom_ui frameloom_testsupport)
frameloom_qtest(frameloom_projectnamedialog_test
    SOURCES projectnamedialog_test.cpp modalwatch.h LIBS frameloom_ui)
frameloom_qtest(frameloom_sharedchooser_test
    SOURCES sharedchooser_test.cpp modalwatch.h LIBS frameloom_ui)
frameloom_qtest(frameloom_chooseruses_test
    SOURCES chooseruses_test.cpp modalwatch.h windowfixture.h
    LIBS frameloom_ui frameloom_testsupport)
frameloom_qtest(frameloom_skinner_test SOURCES skinner_test.cpp modalwatch.h LIBS frameloom_ui)
frameloom_qtest(frameloom_labelledslider_test SOURCES labelledslider_test.cpp LIBS frameloom_ui)
frameloom_qtest(frameloom_textaddialog_test
    SOURCES textaddialog_test.cpp modalwatch.h LIBS frameloom_ui)
frameloom_qtest(frameloom_addtositedialog_test
    SOURCES addtositedialog_test.cpp modalwatch.h LIBS frameloom_ui)
# Open with a project name that cannot name the project's folder.
frameloom_qtest(frameloom_openprojectname_test
    SOURCES openprojectname_test.cpp windowfixture.h LIBS frameloom_ui)
