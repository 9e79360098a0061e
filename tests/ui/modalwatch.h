#pragma once

#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Runs action once the application's active modal widget is visible and satisfies match,
// from the event loop of whatever modal dialog runs then. Schedule it before the call that
// opens the dialog. After five seconds without a match it closes the active modal widget, so
// that a failing test ends instead of hanging, and says so on the console.
inline void onModal(std::function<bool(QWidget *)> match, std::function<void(QWidget *)> action)
{
    auto *timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, match, action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && match(modal)) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        } else if (clock->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            qWarning() << "onModal: no matching modal dialog appeared";
            if (modal)
                modal->close();
        }
    });
    timer->start();
}

// The same for one particular widget.
inline void onModal(QWidget *expected, std::function<void(QWidget *)> action)
{
    onModal([expected](QWidget *modal) { return modal == expected; }, std::move(action));
}

// Approves an open (non-native) file dialog with path. selectFile() fills the file-name field
// only while the field has no focus. A dialog that stays open is cancelled, with a warning,
// so that the test fails instead of hanging.
inline void approveWith(QFileDialog *chooser, const QString &path)
{
    if (QWidget *focused = chooser->focusWidget())
        focused->clearFocus();
    chooser->selectFile(path);
    static_cast<QDialog *>(chooser)->accept();
    if (chooser->isVisible()) {
        qWarning() << "approveWith: the file dialog refused" << path << chooser->selectedFiles();
        chooser->reject();
    }
}
