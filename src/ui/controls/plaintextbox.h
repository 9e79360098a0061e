#pragma once

#include <QPlainTextEdit>
#include <QSize>

// A plain-text box whose preferred size is fixed by its owner; its scroll bars appear only
// when needed. Pasted or dropped text comes in without the characters XML does not allow
// (typing cannot enter them).
class PlainTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    PlainTextBox(QSize preferredSize, QWidget *parent = nullptr);

    QSize sizeHint() const override { return preferred; }

protected:
    void insertFromMimeData(const QMimeData *source) override;

private:
    QSize preferred;
};
