#pragma once

#include "folderlisting.h"
#include "ui/cards/imagepane.h"
#include "ui/cards/slidestrip.h"
#include "ui/cards/slidestriphost.h"
#include "ui/controls/sharedchooser.h"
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
    SharedChooser chooser{&window};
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

// Answers the next modal file dialog from the event loop: types the path into the file name
// field and accepts once the dialog reads it back as its selection (a folder still loading may
// replace the field with its previous selection), or cancels when the path is empty.
inline std::shared_ptr<ChooserVisit> answerChooser(const QString &path)
{
    auto visit = std::make_shared<ChooserVisit>();
    auto *timer = new QTimer;
    timer->setInterval(5);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, visit, path, ticks] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        if (!visit->seen) {
            visit->seen = true;
            visit->title = dialog->windowTitle();
            visit->fileMode = dialog->fileMode();
            if (auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
                visit->fileType = types->currentText();
        }
        if (!path.isEmpty()) {
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (name != nullptr && name->text() != path)
                name->setText(path);
            // Give up waiting after about two seconds; the caller's checks then fail.
            if (dialog->selectedFiles() != QStringList{path} && ++*ticks < 400)
                return;
        }
        timer->stop();
        timer->deleteLater();
        if (path.isEmpty())
            dialog->reject();
        else
            static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept is protected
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
