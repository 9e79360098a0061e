#pragma once

#include <QObject>

class MusicLineDialog;
class QLineEdit;

// The "Select Lines" button: hands both path fields' texts, exactly as typed, to the dialog
// as the paths to store and closes it.
class SelectLinesListener : public QObject
{
    Q_OBJECT

public:
    SelectLinesListener(QLineEdit *line1Field, QLineEdit *line2Field, MusicLineDialog *dialog);

public Q_SLOTS:
    void actionPerformed();

private:
    QLineEdit *line1Field;
    QLineEdit *line2Field;
    MusicLineDialog *dialog;
};
