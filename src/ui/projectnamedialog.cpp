/*
 * Builds the project-name dialog: a centred row holding a label and a fixed-size field, above a
 * "Set Name" button. A SetNameListener turns the button's click into selectName, which stores the
 * text and accepts the dialog. The stored name changes only through selectName.
 */
#include "ui/projectnamedialog.h"

#include "ui/centredrow.h"
#include "ui/setnamelistener.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ProjectNameDialog::ProjectNameDialog(const QString &projectName, QWidget *owner)
    : QDialog(owner), name(projectName)
{
    setWindowTitle(QStringLiteral("Set Project Name"));
    setModal(true);

    auto *centre = new QWidget(this);
    auto *grid = new QGridLayout(centre);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto *row = new CentredRow(centre);
    row->addWidget(new QLabel(QStringLiteral("Project Name"), row));
    field = new QLineEdit(projectName, row);
    field->setFixedSize(400, 20);
    row->addWidget(field);
    grid->addWidget(row, 0, 0);
    // The grid's second row stays empty, as high as the first.
    grid->setRowMinimumHeight(1, row->sizeHint().height());

    setName = new QPushButton(QStringLiteral("Set Name"), this);
    // Without auto-default, Enter in the field does not press "Set Name".
    setName->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch factor 1 gives any extra height to the centred row and leaves the button at its
    // natural height.
    layout->addWidget(centre, 1);
    layout->addWidget(setName);

    auto *listener = new SetNameListener(field, this);
    connect(setName, &QPushButton::clicked, listener, &SetNameListener::actionPerformed);

    adjustSize();
}

void ProjectNameDialog::selectName(const QString &text)
{
    name = text;
    accept();
}
