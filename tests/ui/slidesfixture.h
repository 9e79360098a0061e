#pragma once

#include "ui/imagepane.h"
#include "ui/slidestrip.h"
#include "ui/slidestriphost.h"
#include "ui/widgets/imagepreviewpanel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

// Stands in for the main window: the shared chooser, the strip in its scroll area, and the
// host calls forwarded to the strip as the window forwards them.
class StripHost : public SlideStripHost
{
public:
    StripHost()
    {
        chooser.setOption(QFileDialog::DontUseNativeDialog);
        preview.attachTo(&chooser);
        strip = std::make_unique<SlideStrip>(this, &chooser);
        scroll.setWidget(strip->getThumbsPane());
        scroll.setWidgetResizable(true);
        scroll.setGeometry(0, 0, 760, 295);
        scroll.setParent(&window);
        window.resize(800, 600);
    }

    QList<ImagePane *> &imagePanes() override { return strip->imagePanes(); }
    void reLayout() override
    {
        ++reLayouts;
        strip->reLayout();
    }
    void addImagePane(ImagePane *card) override { strip->addImagePane(card); }
    QWidget *getThumbsPane() override { return strip->getThumbsPane(); }
    QFont titleFont() const override { return title; }

    ImagePane *placeholder() const
    {
        return strip->shownCards().value(strip->shownCards().size() - 1);
    }

    QWidget window;
    QFileDialog chooser{&window};
    ImagePreviewPanel preview;
    QScrollArea scroll;
    std::unique_ptr<SlideStrip> strip;
    QFont title{QStringLiteral("DejaVu Sans"), 20};
    int reLayouts = 0;
};

// What the next modal file dialog showed, once it has been answered.
struct ChooserVisit
{
    bool seen = false;
    QString title;
    QString fileType;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
};

// Answers the next modal file dialog from the event loop: selects the path and accepts, or
// cancels when the path is empty.
inline std::shared_ptr<ChooserVisit> answerChooser(const QString &path)
{
    auto visit = std::make_shared<ChooserVisit>();
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, visit, path] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        timer->stop();
        timer->deleteLater();
        visit->seen = true;
        visit->title = dialog->windowTitle();
        visit->fileMode = dialog->fileMode();
        if (auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
            visit->fileType = types->currentText();
        if (path.isEmpty()) {
            dialog->reject();
        } else {
            // As typed by the user: selectFile() is not taken before the folder has loaded.
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(path);
            static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept is protected
        }
    });
    timer->start();
    return visit;
}

// A picture of the given size in one colour, written as PNG.
inline QString writePicture(const QDir &dir, const QString &name, int width, int height,
                            const QColor &colour = Qt::darkCyan)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = dir.filePath(name);
    picture.save(path, "PNG");
    return path;
}
