#pragma once

#include <QObject>

class ProjectNameDialog;
class QLineEdit;

// The "Set Name" button: hands the name field's text, exactly as typed, to the dialog as the
// name to store and closes it.
class SetNameListener : public QObject
{
    Q_OBJECT

public:
    SetNameListener(QLineEdit *nameField, ProjectNameDialog *dialog);

public Q_SLOTS:
    void actionPerformed();

private:
    QLineEdit *nameField;
    ProjectNameDialog *dialog;
};
