#include "platform/console.h"
#include "platform/fontsfolder.h"
#include "ui/cards/imagepane.h"
#include "ui/controls/splashwindow.h"
#include "ui/window/frameloom.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStyleFactory>
#include <clocale>
#include <memory>
#include <thread>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // QApplication applies the user's locale; numbers in the files we write need a point.
    std::setlocale(LC_NUMERIC, "C");

    QFont defaultFont = QApplication::font();
    defaultFont.setStyleStrategy(QFont::PreferAntialias);
    QApplication::setFont(defaultFont);

    const QString titleFontPath = QStringLiteral("std/EurostileExtended-Roman-DTC.ttf");
    const int fontId = QFontDatabase::addApplicationFont(titleFontPath);
    const QStringList families = QFontDatabase::applicationFontFamilies(fontId);
    if (fontId < 0 || families.isEmpty())
        Console::trace(QStringLiteral("Frameloom : cannot load the title font %1; using Arial bold")
                           .arg(titleFontPath));
    else
        Frameloom::font = QFont(families.constFirst(), 1);

    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);

    auto *splash = new SplashWindow;
    QMetaObject::invokeMethod(
        splash, [splash] { splash->show(); }, Qt::QueuedConnection);

    // The slow part runs while the splash shows; the window is then built on the GUI thread.
    // It lives until the event loop has ended; its destructor waits for a running build.
    std::unique_ptr<Frameloom> window;
    std::thread startup([splash, &window] {
        const PropertiesFile settings = Frameloom::readSettings();
        ImagePane::loadFonts();
        if (ImagePane::fontMap().isEmpty())
            Console::trace(QStringLiteral("Frameloom : no font found in the fonts folder %1")
                               .arg(FontsFolder::path()));
        QMetaObject::invokeMethod(
            qApp,
            [splash, settings, &window] {
                window = std::make_unique<Frameloom>(settings);
                window->show();
                splash->close();
                splash->deleteLater();
            },
            Qt::QueuedConnection);
    });

    const int status = app.exec();
    startup.join();
    return status;
}
