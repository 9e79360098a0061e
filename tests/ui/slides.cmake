frameloom_qtest(frameloom_imagepane_test
    SOURCES imagepane_test.cpp slidesfixture.h LIBS frameloom_ui)
frameloom_qtest(frameloom_slidestrip_test
    SOURCES slidestrip_test.cpp slidesfixture.h LIBS frameloom_ui)
