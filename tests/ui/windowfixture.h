#pragma once

#include "platform/browseropener.h"
#include "ui/cards/imagepane.h"
#include "ui/widgets/imagebutton.h"
#include "ui/window/frameloom.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

// Whether the window is in its building state: its input blocker, the overlay glassPane, is
// up from buildStarted until the end of the build has been handled.
inline bool isBuilding(const Frameloom &window)
{
    return !window.glassPane->isHidden();
}

// The direct children of panel that it shows: the widgets of the page on screen.
inline QList<QWidget *> shownOn(QWidget *panel)
{
    QList<QWidget *> shown;
    for (QWidget *child : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(panel))
            shown.append(child);
    }
    return shown;
}

// A working directory of the test's own with std/ pictures and a settings file; the main
// window resolves every relative path against it. The font list is scanned from an empty
// folder, so cards need no system fonts.
class WindowFixture
{
public:
    static QByteArray defaultSettings()
    {
        return "# test settings\n"
               "tellafriendurl=http://example.com/tell\n"
               "makemoneyurl=http://example.com/money\n"
               "ad1url=http://example.com/ad1\n"
               "ad2url=http://example.com/ad2\n"
               "ad3url=http://example.com/ad3\n"
               "ad1image=ad1.png\n"
               "ad2image=ad2.png\n"
               "ad3image=ad3.png\n";
    }

    // Null settings: no std/adconfig.ini at all.
    explicit WindowFixture(const QByteArray &settings = defaultSettings())
        : previous(QDir::currentPath())
    {
        QDir(dir.path()).mkpath(QStringLiteral("std"));
        QDir(dir.path()).mkpath(QStringLiteral("fonts"));
        ImagePane::loadFonts(dir.filePath(QStringLiteral("fonts")));
        for (const char *name : {"tellafriend.png", "makemoney.png", "ad1.png", "ad2.png",
                                 "ad3.png", "next.png", "tick.png", "notick.png"}) {
            QImage picture(8, 6, QImage::Format_RGB32);
            picture.fill(Qt::red);
            picture.save(dir.filePath(QStringLiteral("std/") + QLatin1String(name)));
        }
        if (!settings.isNull()) {
            QFile file(dir.filePath(QStringLiteral("std/adconfig.ini")));
            file.open(QIODevice::WriteOnly);
            file.write(settings);
        }
        QDir::setCurrent(dir.path());
    }
    ~WindowFixture() { QDir::setCurrent(previous); }

    QString path(const QString &name) const { return dir.filePath(name); }

    // The stand-in compiler kilnar in the working directory, where a build runs it: a script
    // that appends its arguments to kilnar.log and then runs body, one of those below.
    bool installCompiler(const char *body) const
    {
        QFile script(path(QStringLiteral("kilnar")));
        if (!script.open(QIODevice::WriteOnly))
            return false;
        script.write(QByteArray("#!/bin/sh\necho \"$@\" >> kilnar.log\n") + body);
        script.close();
        return script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    // Writes a tiny movie where it is told to: an SWF header whose length field (8) is the
    // file's length.
    static constexpr const char *writesMovie = "printf 'FWS\\011\\010\\000\\000\\000' > \"$3\"\n";
    // Ends well without writing anything.
    static constexpr const char *writesNothing = "exit 0\n";
    // Holds the build until release() (a minute at most), then writes its movie.
    static constexpr const char *waitsForRelease =
        "i=0\n"
        "while [ ! -e release ] && [ $i -lt 4000 ]; do sleep 0.01; i=$((i + 1)); done\n"
        "printf 'FWS\\011\\010\\000\\000\\000' > \"$3\"\n";
    // Lets the held compiler runs go on.
    void release() const
    {
        QFile file(path(QStringLiteral("release")));
        file.open(QIODevice::WriteOnly);
    }

    QTemporaryDir dir;

private:
    QString previous;
};

// Records the addresses the link buttons would open.
class RecordingOpener : public BrowserOpener
{
public:
    bool open(const QString &address) override
    {
        addresses.append(address);
        return true;
    }
    QStringList addresses;
};

// Runs the action on the next modal widget as soon as it shows (within five seconds). The
// watch ends with the context object, so it never outlives the test that set it.
inline void onNextModal(QObject *context, std::function<void(QWidget *)> action)
{
    auto *timer = new QTimer(context);
    auto *tries = new int(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            delete tries;
            action(modal);
        } else if (++*tries > 250) {
            timer->stop();
            timer->deleteLater();
            delete tries;
        }
    });
    timer->start(20);
}

// The project "demo" in folder with one slide showing the picture, on the configuration page.
inline void showOneSlideProject(Frameloom &window, const QString &folder,
                                const QString &picturePath)
{
    window.setProjectName(QStringLiteral("demo"));
    window.setProjectsFolder(folder);
    auto *card = new ImagePane(&window, window.chooser);
    card->setImageFullPath(picturePath);
    window.addImagePane(card);
    window.reLayout();
    QTest::mouseClick(window.showNextPane, Qt::LeftButton);
    QTest::mouseClick(window.createVideo, Qt::LeftButton);
}

// The project "demo" of one blue slide, on the configuration page and ready to build: its
// picture and an empty projects folder in the working directory. Gives the picture's path.
inline QString showBuildableProject(Frameloom &window, const WindowFixture &fixture)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString picturePath = fixture.path(QStringLiteral("slide.png"));
    picture.save(picturePath);
    const QString folder = fixture.path(QStringLiteral("projects"));
    QDir().mkpath(folder);
    showOneSlideProject(window, folder, picturePath);
    return picturePath;
}

// Keeps the text of the next message box in told and closes it.
inline void recordNextMessage(QObject *context, QString *told)
{
    onNextModal(context, [told](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            *told = box->text();
            box->accept();
        }
    });
}
