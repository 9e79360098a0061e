#include "ui/dialogs/musiclines/musiclinedialog.h"

#include "ui/controls/centredrow.h"
#include "ui/controls/lineedits.h"
#include "ui/controls/messageboxes.h"
#include "ui/dialogs/musiclines/selectlineslistener.h"
#include "ui/dialogs/musiclines/trackselectlistener.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

MusicLineDialog::MusicLineDialog(QFileDialog *chooser, const FileExtensionFilter &mp3Filter,
                                 const QString &mp3Path1, const QString &mp3Path2,
                                 const QString &line1Length, const QString &line2Length,
                                 QWidget *owner)
    : QDialog(owner), paths{mp3Path1, mp3Path2}, lengths{line1Length, line2Length}
{
    setWindowTitle(QStringLiteral("Select MP3 Lines"));
    setModal(true);

    auto *centre = new QWidget(this);
    auto *grid = new QGridLayout(centre);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (int line = 1; line <= 2; ++line) {
        const QString number = QString::number(line);
        auto *row = new CentredRow(centre);
        row->addWidget(new QLabel(u"Line " + number + u':', row));
        // The path stays as chosen, whatever characters it holds: a save refuses one that no
        // project file can hold and says why, where a field that left them out would name
        // another file.
        auto *field = new QLineEdit(row);
        LineEdits::liftLengthLimit(field);
        field->setText(paths[line - 1]);
        field->setFixedSize(400, 20);
        row->addWidget(field);
        auto *select = new QPushButton(QStringLiteral("Select"), row);
        // Not auto-default, so taking focus does not make this button the one the Return key
        // presses.
        select->setAutoDefault(false);
        row->addWidget(select);
        // Until a file is measured the label has no blank after the colon.
        auto *length =
            new QLabel(u"Track " + number + u" Length:" + lengths[line - 1] + u" seconds", centre);
        grid->addWidget(row, 2 * (line - 1), 0);
        grid->addWidget(length, 2 * (line - 1) + 1, 0);
        fields[line - 1] = field;
        selectButtons[line - 1] = select;
        lengthLabels[line - 1] = length;
    }
    // The four rows of the grid are equally high.
    int rowHeight = 0;
    // Every row of column 0 holds a widget, so itemAtPosition finds one for each of the four rows.
    // The tallest hint then becomes every row's minimum height.
    for (int row = 0; row < grid->rowCount(); ++row)
        rowHeight = qMax(rowHeight, grid->itemAtPosition(row, 0)->sizeHint().height());
    for (int row = 0; row < grid->rowCount(); ++row)
        grid->setRowMinimumHeight(row, rowHeight);

    selectLines = new QPushButton(QStringLiteral("Select Lines"), this);
    selectLines->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(centre, 1);
    layout->addWidget(selectLines);

    // Each line gets its own listener with its own line number, field and label, while the chooser
    // and filter are shared.
    for (int line = 1; line <= 2; ++line) {
        auto *listener = new TrackSelectListener(line, fields[line - 1], lengthLabels[line - 1],
                                                 chooser, mp3Filter, this);
        connect(selectButtons[line - 1], &QPushButton::clicked, listener,
                &TrackSelectListener::actionPerformed);
    }
    auto *linesListener = new SelectLinesListener(fields[0], fields[1], this);
    connect(selectLines, &QPushButton::clicked, linesListener,
            &SelectLinesListener::actionPerformed);

    // Sizes the dialog to its layout's hint once every widget is in place.
    adjustSize();
}

void MusicLineDialog::setMeasured(int line, const QString &length, const QVariantMap &properties)
{
    // The line is 1 or 2 and indexes the arrays as line - 1. The info is replaced whichever line
    // was measured, so it holds the last file measured.
    lengths[line - 1] = length;
    info = properties;
}

void MusicLineDialog::showUnusableFile(const QString &reason)
{
    MessageBoxes::warning(this, QStringLiteral("Message"), reason);
}

void MusicLineDialog::selectPaths(const QString &path1, const QString &path2)
{
    // The texts are stored unchanged, and accept() then ends the dialog's exec with the Accepted
    // result.
    paths[0] = path1;
    paths[1] = path2;
    accept();
}
