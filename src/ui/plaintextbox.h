#pragma once

#include <QPlainTextEdit>
#include <QSize>

// A plain-text box whose preferred size is fixed by its owner; its scroll bars appear only
// when needed.
class PlainTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    PlainTextBox(QSize preferredSize, QWidget *parent = nullptr);

    QSize sizeHint() const override { return preferred; }

private:
    QSize preferred;
};
