/*
 * Tests AddToSiteDialog against an AddToSiteConfig: its start values and layout, what Accept
 * writes back, what closing without Accept leaves, and how long or control-character text is
 * handled. The interactive tests register an onModal callback on the dialog and then call exec(),
 * which returns once the callback clicks Accept or closes the dialog. The record, exec()'s result
 * and switchedOff() are checked afterward. switchedOff() becomes true only when the dialog is
 * closed without Accept on a record that was not enabled.
 */
#include "ui/dialogs/viral/addtositedialog.h"

#include "modalwatch.h"
#include "model/addtositeconfig.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class AddToSiteDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startValues();
    void acceptStoresTheEntries_data();
    void acceptStoresTheEntries();
    void closeBoxSwitchesOffOnlyWhenNotEnabled_data();
    void closeBoxSwitchesOffOnlyWhenNotEnabled();
    void rowsSpanTheInnerWidth();
    void longAffiliateIdIsKeptWhole();
    void pastedForbiddenCharactersAreLeftOut();
};

void AddToSiteDialogTest::startValues()
{
    AddToSiteConfig config;
    config.setText(QStringLiteral("Paste this code into your page."));
    // The constructor fills the fields from the record, so they can be checked without showing the
    // dialog.
    AddToSiteDialog dialog(config, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Configure Add To Site"));
    QVERIFY(dialog.isModal());
    QCOMPARE(dialog.textToDisplay()->toPlainText(),
             QStringLiteral("Paste this code into your page."));
    QCOMPARE(dialog.textToDisplay()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(dialog.textToDisplay()->wordWrapMode(), QTextOption::WordWrap);
    QCOMPARE(dialog.textToDisplay()->sizeHint(), QSize(400, 300));
    QCOMPARE(dialog.defaultAffId()->text(), QStringLiteral("put_your_affid_here"));
    // Shown as "Accept & Close", without a mnemonic.
    QCOMPARE(dialog.acceptButton()->text(), QStringLiteral("Accept && Close"));
    QVERIFY(QKeySequence::mnemonic(dialog.acceptButton()->text()).isEmpty());
    QStringList labels;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    // The comparison also fixes the order in which findChildren returns the two labels.
    QCOMPARE(labels, (QStringList{QStringLiteral("Specific Affiliate Instructions : "),
                                  QStringLiteral("Default Affiliate ID : ")}));
}

void AddToSiteDialogTest::acceptStoresTheEntries_data()
{
    QTest::addColumn<QString>("typedText");
    QTest::addColumn<QString>("typedId");
    QTest::addColumn<QString>("storedText");
    QTest::addColumn<QString>("storedId");
    // Far beyond 35 characters: this box has no limit.
    const QString longText(500, u'w');
    QTest::newRow("entries") << longText << QStringLiteral("aff42") << longText
                             << QStringLiteral("aff42");
    // Empty entries are stored as empty, replacing "old text".
    QTest::newRow("empty") << QString() << QString() << QString() << QString();
    // "none" is not stored as text, but it is as the affiliate id.
    QTest::newRow("none") << QStringLiteral("none") << QStringLiteral("none")
                          << QStringLiteral("old text") << QStringLiteral("none");
}

void AddToSiteDialogTest::acceptStoresTheEntries()
{
    QFETCH(QString, typedText);
    QFETCH(QString, typedId);
    QFETCH(QString, storedText);
    QFETCH(QString, storedId);
    AddToSiteConfig config;
    // This text is what the "none" row expects to survive Accept.
    config.setText(QStringLiteral("old text"));
    AddToSiteDialog dialog(config, nullptr);
    onModal(&dialog, [&](QWidget *) {
        // Each box is cleared with select-all and Delete before typing, so it holds only the row's
        // typed value.
        dialog.textToDisplay()->selectAll();
        QTest::keyClick(dialog.textToDisplay(), Qt::Key_Delete);
        QTest::keyClicks(dialog.textToDisplay(), typedText);
        dialog.defaultAffId()->selectAll();
        QTest::keyClick(dialog.defaultAffId(), Qt::Key_Delete);
        QTest::keyClicks(dialog.defaultAffId(), typedId);
        QTest::mouseClick(dialog.acceptButton(), Qt::LeftButton);
    });
    // In every row Accept leaves the record enabled and does not switch it off.
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(config.getText(), storedText);
    QCOMPARE(config.getDefaultAffiliateID(), storedId);
    QVERIFY(config.isEnabled());
    QVERIFY(!dialog.switchedOff());
}

void AddToSiteDialogTest::closeBoxSwitchesOffOnlyWhenNotEnabled_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("escape");
    QTest::newRow("not enabled, close box") << false << false;
    QTest::newRow("not enabled, Escape") << false << true;
    // There is no row for an enabled record left with Escape.
    QTest::newRow("enabled, close box") << true << false;
}

void AddToSiteDialogTest::closeBoxSwitchesOffOnlyWhenNotEnabled()
{
    QFETCH(bool, enabled);
    QFETCH(bool, escape);
    AddToSiteConfig config;
    config.setText(QStringLiteral("kept"));
    config.setDefaultAffiliateID(QStringLiteral("id7"));
    config.setEnabled(enabled);
    AddToSiteDialog dialog(config, nullptr);
    onModal(&dialog, [&](QWidget *) {
        // Typing into both fields means any write-back on close would show in the record.
        QTest::keyClicks(dialog.textToDisplay(), QStringLiteral("zz"));
        QTest::keyClicks(dialog.defaultAffId(), QStringLiteral("zz"));
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    // Closing never writes the typed "zz" back, and the enabled flag keeps its value; only
    // switchedOff() reflects it.
    QCOMPARE(dialog.switchedOff(), !enabled);
    QCOMPARE(config.getText(), QStringLiteral("kept"));
    QCOMPARE(config.getDefaultAffiliateID(), QStringLiteral("id7"));
    QCOMPARE(config.isEnabled(), enabled);
}

void AddToSiteDialogTest::rowsSpanTheInnerWidth()
{
    AddToSiteConfig config;
    AddToSiteDialog dialog(config, nullptr);
    // The dialog is shown and exposed so the layout has run and the geometry is real.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), dialog.sizeHint());
    const QWidget *rows[] = {dialog.textToDisplay(), dialog.defaultAffId(), dialog.acceptButton()};
    for (const QWidget *row : rows) {
        // Every row starts at x 0 and is as wide as the dialog, so the layout leaves no side
        // margins.
        QCOMPARE(row->x(), 0);
        QCOMPARE(row->width(), dialog.width());
    }
    QCOMPARE(dialog.textToDisplay()->height(), 300);
}

void AddToSiteDialogTest::longAffiliateIdIsKeptWhole()
{
    // Longer than QLineEdit's usual 32,767 characters: loaded, pasted and stored whole.
    const QString loaded(40000, u'L');
    // The final '!' and the "xy" typed after the paste sit past the 32,767 mark, so a cut anywhere
    // would show.
    const QString pasted = QString(39999, u'p') + u'!';
    AddToSiteConfig config;
    config.setDefaultAffiliateID(loaded);
    AddToSiteDialog dialog(config, nullptr);
    QCOMPARE(dialog.defaultAffId()->text(), loaded);
    onModal(&dialog, [&](QWidget *) {
        dialog.defaultAffId()->selectAll();
        // Everything is selected first, so the paste replaces the loaded text instead of being
        // inserted into it.
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(dialog.defaultAffId(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(dialog.defaultAffId(), QStringLiteral("xy"));
        QTest::mouseClick(dialog.acceptButton(), Qt::LeftButton);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(config.getDefaultAffiliateID(), pasted + u"xy");
}

void AddToSiteDialogTest::pastedForbiddenCharactersAreLeftOut()
{
    AddToSiteConfig config;
    config.setText(QString());
    config.setDefaultAffiliateID(QString());
    AddToSiteDialog dialog(config, nullptr);
    // Giving the length explicitly keeps the embedded NUL instead of ending the string there.
    const QString pasted = QString::fromUtf16(u"a\0b\u0001c\u000c\td\nE\uffff", 12);
    onModal(&dialog, [&](QWidget *) {
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(dialog.textToDisplay(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(dialog.defaultAffId(), Qt::Key_V, Qt::ControlModifier);
        QTest::mouseClick(dialog.acceptButton(), Qt::LeftButton);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    // Tab and line feed are kept in the multi-line box, while NUL, U+0001, form feed and U+FFFF
    // are left out.
    QCOMPARE(config.getText(), QStringLiteral("abc\td\nE"));
    // A one-line field keeps no line break of its own: QLineEdit cuts the paste at it.
    QVERIFY2(!config.getDefaultAffiliateID().contains(QChar(0)) &&
                 !config.getDefaultAffiliateID().contains(QChar(1)) &&
                 config.getDefaultAffiliateID().startsWith(QStringLiteral("abc")),
             qPrintable(config.getDefaultAffiliateID()));
}

// QTEST_MAIN supplies main() and the application object; the moc include is needed for the
// Q_OBJECT class in this .cpp.
QTEST_MAIN(AddToSiteDialogTest)
#include "addtositedialog_test.moc"
