/*
 * Shared base for the viral-feature dialogs. Subclasses build fields with addLineField, call
 * setRows, which creates the accept button, and register a close listener. reject runs that
 * listener before closing.
 */
#include "ui/dialogs/viral/viraldialog.h"

#include "ui/controls/lineedits.h"
#include "ui/dialogs/viral/viralcloselistener.h"
#include "ui/widgets/verticalflowlayout.h"

#include <QLineEdit>
#include <QPushButton>

ViralDialog::ViralDialog(const QString &title, QWidget *owner) : QDialog(owner)
{
    setWindowTitle(title);
    setModal(true);
}

QLineEdit *ViralDialog::addLineField(const QString &text)
{
    auto *field = new QLineEdit(this);
    LineEdits::liftLengthLimit(field);
    LineEdits::refuseForbiddenCharacters(field);
    field->setText(text);
    return field;
}

void ViralDialog::setRows(const QList<QWidget *> &rows)
{
    // "&&" shows one ampersand; a single one would mark a mnemonic and vanish.
    acceptAndClose = new QPushButton(QStringLiteral("Accept && Close"), this);
    // Without auto-default, Enter in a field does not press "Accept & Close".
    acceptAndClose->setAutoDefault(false);
    auto *panel = new VerticalFlowLayout(0, this);
    for (QWidget *row : rows)
        panel->addWidget(row);
    panel->addWidget(acceptAndClose);
    adjustSize();
}

void ViralDialog::reject()
{
    if (closeListener)
        closeListener->actionPerformed();
    // The listener runs first, so switchedOff() is already set when the dialog reports its
    // rejection.
    QDialog::reject();
}
