// Linked into every test program and every program a test starts: on a machine without a
// display, with no Qt platform chosen, the first QGuiApplication would abort (listing the tests
// included), so such a program takes the offscreen platform, as CTest's runs do. A platform
// chosen in QT_QPA_PLATFORM, or a display to reach, is kept.
#include <QByteArray>
#include <QtGlobal>

namespace {

void useOffscreenWithoutDisplay()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

// Before main(), so before any QGuiApplication the program makes.
Q_CONSTRUCTOR_FUNCTION(useOffscreenWithoutDisplay)
