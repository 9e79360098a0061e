/*
 * Checks ProjectNameDialog with QtTest: its starting widgets, that only the Set Name button
 * accepts and stores the field text unchanged, and that the close box or Escape leaves the stored
 * name alone. Tests that need the dialog running schedule their keys and clicks with onModal
 * before exec(), so the input arrives from inside the dialog's own event loop and exec() then
 * returns the result.
 */
#include "ui/projectnamedialog.h"

#include "modalwatch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class ProjectNameDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startValues();
    void setNameStoresTheTextAsTyped_data();
    void setNameStoresTheTextAsTyped();
    void closeBoxAndEscapeStoreNothing();
};

void ProjectNameDialogTest::startValues()
{
    ProjectNameDialog dialog(QStringLiteral("none"), nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Set Project Name"));
    QVERIFY(dialog.isModal());
    QCOMPARE(dialog.nameField()->text(), QStringLiteral("none"));
    // The field size is compared exactly, so any change to the field's fixed size fails here.
    QCOMPARE(dialog.nameField()->size(), QSize(400, 20));
    QCOMPARE(dialog.setNameButton()->text(), QStringLiteral("Set Name"));
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    // Exactly one label is allowed, so an added label fails the test.
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first()->text(), QStringLiteral("Project Name"));
}

void ProjectNameDialogTest::setNameStoresTheTextAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("a name") << QStringLiteral("Summer 2026");
    // A null QString compares equal to an empty one, so this row expects an empty name after the
    // field is cleared.
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks kept") << QStringLiteral("  two  ");
    QTest::newRow("the marker") << QStringLiteral("none");
}

void ProjectNameDialogTest::setNameStoresTheTextAsTyped()
{
    QFETCH(QString, typed);
    ProjectNameDialog dialog(QStringLiteral("old"), nullptr);
    bool stillOpenAfterEnter = false;
    onModal(&dialog, [&](QWidget *) {
        // Select all and Delete empty the field whatever it starts with, so only the row's text
        // reaches it.
        dialog.nameField()->selectAll();
        QTest::keyClick(dialog.nameField(), Qt::Key_Delete);
        QTest::keyClicks(dialog.nameField(), typed);
        // Return must not close the dialog, and the dialog is hidden after exec() returns either
        // way, so visibility is recorded here, before the button click.
        QTest::keyClick(dialog.nameField(), Qt::Key_Return);
        stillOpenAfterEnter = dialog.isVisible();
        QTest::mouseClick(dialog.setNameButton(), Qt::LeftButton);
    });
    // If the click never comes, onModal closes the dialog after five seconds, exec() returns
    // Rejected and this comparison fails instead of hanging.
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(stillOpenAfterEnter);
    QCOMPARE(dialog.projectName(), typed);
}

void ProjectNameDialogTest::closeBoxAndEscapeStoreNothing()
{
    // Each pass builds a fresh dialog: the first closes it with close(), the second with Escape.
    for (const bool escape : {false, true}) {
        ProjectNameDialog dialog(QStringLiteral("old"), nullptr);
        onModal(&dialog, [&](QWidget *) {
            QTest::keyClicks(dialog.nameField(), QStringLiteral("new"));
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.close();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        // The typed "new" must not reach projectName, so the constructor's "old" remains.
        QCOMPARE(dialog.projectName(), QStringLiteral("old"));
    }
}

QTEST_MAIN(ProjectNameDialogTest)
#include "projectnamedialog_test.moc"
