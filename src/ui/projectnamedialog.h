#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// The "Set Project Name" dialog: one name field and the button "Set Name", which accepts it;
// the close box rejects it and stores nothing.
//
//     ProjectNameDialog dialog(projectName, window);
//     if (dialog.exec() == QDialog::Accepted) { projectName = dialog.projectName(); ... }
class ProjectNameDialog : public QDialog
{
    Q_OBJECT

public:
    ProjectNameDialog(const QString &projectName, QWidget *owner);

    // The name set by "Set Name", exactly as typed (the empty text too); before that, the
    // name given.
    QString projectName() const { return name; }

    QLineEdit *nameField() const { return field; }
    QPushButton *setNameButton() const { return setName; }

    // Takes the name to store and accepts the dialog (SetNameListener).
    void selectName(const QString &text);

private:
    QString name;
    QLineEdit *field = nullptr;
    QPushButton *setName = nullptr;
};
