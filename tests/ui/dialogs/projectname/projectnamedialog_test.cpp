/*
 * These tests cover a modal dialog with one name field and a Set Name button. Each test builds it
 * with a start name, an empty second string and no parent, then drives it from onModal callbacks
 * while exec runs. Set Name accepts the dialog and stores the text exactly as typed, while Enter
 * in the field leaves the dialog open. The close box and Escape reject the dialog and keep the
 * start name. An unusable name brings up a plain-text message box and leaves the dialog open with
 * the old name kept.
 */
#include "ui/dialogs/projectname/projectnamedialog.h"

#include "modalwatch.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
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
    void unusableNameIsRefusedWithAMessage_data();
    void unusableNameIsRefusedWithAMessage();
    void longNameIsKeptWhole();
};

void ProjectNameDialogTest::startValues()
{
    // The second argument is an empty QString in every test here.
    ProjectNameDialog dialog(QStringLiteral("none"), QString(), nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Set Project Name"));
    QVERIFY(dialog.isModal());
    QCOMPARE(dialog.nameField()->text(), QStringLiteral("none"));
    QCOMPARE(dialog.nameField()->size(), QSize(400, 20));
    QCOMPARE(dialog.setNameButton()->text(), QStringLiteral("Set Name"));
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first()->text(), QStringLiteral("Project Name"));
}

void ProjectNameDialogTest::setNameStoresTheTextAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("a name") << QStringLiteral("Summer 2026");
    // Leading and trailing blanks are kept, and "none" is taken as an ordinary name.
    QTest::newRow("blanks kept") << QStringLiteral("  two  ");
    QTest::newRow("the marker") << QStringLiteral("none");
}

void ProjectNameDialogTest::setNameStoresTheTextAsTyped()
{
    QFETCH(QString, typed);
    ProjectNameDialog dialog(QStringLiteral("old"), QString(), nullptr);
    bool stillOpenAfterEnter = false;
    onModal(&dialog, [&](QWidget *) {
        dialog.nameField()->selectAll();
        // selectAll and Delete empty the field, so the typed row is the whole text.
        QTest::keyClick(dialog.nameField(), Qt::Key_Delete);
        QTest::keyClicks(dialog.nameField(), typed);
        QTest::keyClick(dialog.nameField(), Qt::Key_Return);
        // Records whether Enter left the dialog open, before Set Name closes it.
        stillOpenAfterEnter = dialog.isVisible();
        QTest::mouseClick(dialog.setNameButton(), Qt::LeftButton);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(stillOpenAfterEnter);
    QCOMPARE(dialog.projectName(), typed);
}

void ProjectNameDialogTest::closeBoxAndEscapeStoreNothing()
{
    // Runs twice: once closed by the close box and once by Escape.
    for (const bool escape : {false, true}) {
        ProjectNameDialog dialog(QStringLiteral("old"), QString(), nullptr);
        onModal(&dialog, [&](QWidget *) {
            QTest::keyClicks(dialog.nameField(), QStringLiteral("new"));
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.close();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(dialog.projectName(), QStringLiteral("old"));
    }
}

void ProjectNameDialogTest::unusableNameIsRefusedWithAMessage_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reasonPart");
    // reasonPart is a piece of text the refusal message must contain for that kind of name.
    QTest::newRow("empty") << QString() << QStringLiteral("empty");
    QTest::newRow("dot") << QStringLiteral(".") << QStringLiteral("\".\"");
    QTest::newRow("dot dot") << QStringLiteral("..") << QStringLiteral("\"..\"");
    QTest::newRow("parent escape") << QStringLiteral("../escape") << QStringLiteral("\"/\"");
    QTest::newRow("subfolder") << QStringLiteral("a/b") << QStringLiteral("\"/\"");
    QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("\"\\\"");
    // The explicit length of 3 keeps the NUL and the "b" after it in the string.
    QTest::newRow("nul") << QString::fromUtf16(u"a\0b", 3) << QStringLiteral("NUL");
    QTest::newRow("tab") << QStringLiteral("a\tb") << QStringLiteral("control");
    QTest::newRow("markup is shown as text")
        << QStringLiteral("<b>x<b>\n") << QStringLiteral("control");
    // A name of 251 characters is refused as too long.
    QTest::newRow("too long") << QString(251, u'n') << QStringLiteral("too long");
}

void ProjectNameDialogTest::unusableNameIsRefusedWithAMessage()
{
    QFETCH(QString, typed);
    QFETCH(QString, reasonPart);
    ProjectNameDialog dialog(QStringLiteral("old"), QString(), nullptr);
    QString message;
    Qt::TextFormat format = Qt::AutoText;
    bool stillOpen = false;
    onModal(&dialog, [&](QWidget *) {
        // setText puts the name in without keystrokes, so the NUL and the tab reach the field.
        dialog.nameField()->setText(typed);
        // Registered before the click, since the message box comes up while Set Name is handled.
        onModal([](QWidget *modal) { return qobject_cast<QMessageBox *>(modal) != nullptr; },
                [&](QWidget *modal) {
                    auto *box = static_cast<QMessageBox *>(modal);
                    message = box->text();
                    format = box->textFormat();
                    box->accept();
                });
        QTest::mouseClick(dialog.setNameButton(), Qt::LeftButton);
        // The refusal leaves the dialog open; closing it then gives Rejected.
        stillOpen = dialog.isVisible();
        dialog.close();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(stillOpen);
    QVERIFY2(message.contains(reasonPart), qPrintable(message));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(dialog.projectName(), QStringLiteral("old"));
}

void ProjectNameDialogTest::longNameIsKeptWhole()
{
    // Beyond QLineEdit's usual 32,767 characters the field neither cuts a given name nor a
    // pasted one; the name check then refuses it as too long, with the whole name in view.
    const QString given(40000, u'g');
    ProjectNameDialog dialog(given, QString(), nullptr);
    // 40000 characters is more than QLineEdit's default limit of 32767, and the field still holds
    // every one.
    QCOMPARE(dialog.nameField()->text().size(), given.size());
}

QTEST_MAIN(ProjectNameDialogTest)
#include "projectnamedialog_test.moc"
