#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// Modal message boxes that show their text exactly as given. Qt takes a text whose first
// line looks like markup for rich text, so a file or project name such as "<b>x<b>.mp3"
// would show bold and without its tags; these boxes always show plain text.
namespace MessageBoxes {

// The toolkit's standard titles of a message and of a question.
inline const QString messageTitle = QStringLiteral("Message");
inline const QString questionTitle = QStringLiteral("Select an Option");

void information(QWidget *parent, const QString &title, const QString &text);

void warning(QWidget *parent, const QString &title, const QString &text);

// A Yes/No/Cancel question under the standard title; the close box answers Cancel.
QMessageBox::StandardButton question(QWidget *parent, const QString &text);

} // namespace MessageBoxes
