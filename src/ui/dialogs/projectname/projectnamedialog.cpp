/*
 * Builds the one-field project-name dialog and checks a name before storing it. SetNameListener
 * passes the field's text to selectName. That method asks ProjectName::problem about the text
 * against the projects folder. If there is a problem, its message is shown and the dialog stays
 * open; otherwise the name is stored and the dialog accepted.
 */
#include "ui/dialogs/projectname/projectnamedialog.h"

#include "model/projectname.h"
#include "ui/controls/centredrow.h"
#include "ui/controls/lineedits.h"
#include "ui/dialogs/projectname/setnamelistener.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

ProjectNameDialog::ProjectNameDialog(const QString &projectName, const QString &projectsFolder,
                                     QWidget *owner)
    : QDialog(owner), name(projectName), projectsFolder(projectsFolder)
{
    setWindowTitle(QStringLiteral("Set Project Name"));
    setModal(true);

    auto *centre = new QWidget(this);
    auto *grid = new QGridLayout(centre);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto *row = new CentredRow(centre);
    row->addWidget(new QLabel(QStringLiteral("Project Name"), row));
    field = new QLineEdit(row);
    LineEdits::liftLengthLimit(field);
    field->setText(projectName);
    field->setFixedSize(400, 20);
    row->addWidget(field);
    grid->addWidget(row, 0, 0);
    // The grid's second row stays empty, as high as the first.
    grid->setRowMinimumHeight(1, row->sizeHint().height());

    setName = new QPushButton(QStringLiteral("Set Name"), this);
    // Not auto-default, so focus alone does not make it the button that Return presses.
    setName->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(centre, 1);
    layout->addWidget(setName);

    auto *listener = new SetNameListener(field, this);
    connect(setName, &QPushButton::clicked, listener, &SetNameListener::actionPerformed);

    adjustSize();
}

void ProjectNameDialog::selectName(const QString &text)
{
    // A returned message means the name cannot be used; an empty optional lets it through.
    if (const std::optional<QString> problem = ProjectName::problem(text, projectsFolder)) {
        QMessageBox box(QMessageBox::Warning, windowTitle(), *problem, QMessageBox::Ok, this);
        // Plain text, so a message that quotes a name with markup-like characters shows it
        // literally.
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    // The name is stored only after the check passes, so a refused name leaves projectName() as it
    // was.
    name = text;
    accept();
}
