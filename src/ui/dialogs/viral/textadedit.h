#pragma once

#include "ui/controls/plaintextbox.h"

class TextAdDocument;

// The ad-text box: a plain-text box without line wrapping over a TextAdDocument. Every text
// the user enters (typing, Enter, pasting, dropping, input methods) first removes the
// selection and then goes through the document's insertString, so the document's limit holds:
// a refused replacement leaves the selection removed and nothing inserted. Characters XML
// does not allow are left out of every entry.
class TextAdEdit : public PlainTextBox
{
    Q_OBJECT

public:
    explicit TextAdEdit(QWidget *parent = nullptr);

    TextAdDocument *textAdDocument() const { return adDocument; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // Replaces the selection (if any) by text under the document's rule.
    void enter(const QString &text);

    TextAdDocument *adDocument;
};
