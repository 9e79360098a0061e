#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// The "Set Project Name" dialog: one name field and the button "Set Name", which accepts it;
// the close box rejects it and stores nothing. A name that cannot name the project's folder
// inside the projects folder (ProjectName::problem) is refused with a message saying why,
// and the dialog stays open.
class ProjectNameDialog : public QDialog
{
    Q_OBJECT

public:
    ProjectNameDialog(const QString &projectName, const QString &projectsFolder, QWidget *owner);

    // The name set by "Set Name", exactly as typed; before that, the name given.
    QString projectName() const { return name; }

    QLineEdit *nameField() const { return field; }
    QPushButton *setNameButton() const { return setName; }

    // Takes the name to store and accepts the dialog (SetNameListener); a name that cannot
    // be used is refused with a message instead, and the dialog stays open.
    void selectName(const QString &text);

private:
    QString name;
    QString projectsFolder;
    QLineEdit *field = nullptr;
    QPushButton *setName = nullptr;
};
