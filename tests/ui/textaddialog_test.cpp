/*
 * Tests TextAdDialog, its TextAdEdit box and the TextAdDocument behind it, with QtTest. The
 * document holds at most 35 characters, counting a line break as one, and refuses any insertion
 * that would pass the limit as a whole; typing, pasting and direct insertString calls check this.
 * Accept & Close writes the text, URL and embed flag back into the TextAdConfig given to the
 * constructor. The close box or Escape leaves the config unchanged and, only when the config was
 * not enabled, sets switchedOff and emits featureSwitchedOff once. Tests that need a running
 * dialog schedule their input with onModal before exec().
 */
#include "ui/textaddialog.h"

#include "modalwatch.h"
#include "model/textadconfig.h"
#include "ui/textaddocument.h"
#include "ui/textadedit.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

class TextAdDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startValues();
    void checkBoxFollowsTheEmbedFlag();
    void storedTextOpensOnlyWithinTheLimit_data();
    void storedTextOpensOnlyWithinTheLimit();
    void typingStopsAtTheLimit();
    void pastingIsRefusedWhole();
    void refusedReplacementLeavesTheSelectionRemoved();
    void enterInsertsALineBreakThatCounts();
    void documentInsertionRule_data();
    void documentInsertionRule();
    void acceptStoresTheEntries_data();
    void acceptStoresTheEntries();
    void closeBoxSwitchesOffOnlyWhenNotEnabled_data();
    void closeBoxSwitchesOffOnlyWhenNotEnabled();
    void rowsSpanTheInnerWidth();
};

void TextAdDialogTest::startValues()
{
    TextAdConfig config;
    TextAdDialog dialog(config, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Configure Text Ads"));
    QVERIFY(dialog.isModal());
    QCOMPARE(dialog.textToDisplay()->toPlainText(), QStringLiteral("[Enter text here]"));
    QCOMPARE(dialog.textToDisplay()->lineWrapMode(), QPlainTextEdit::NoWrap);
    // The size hint is checked, not the size, because the dialog is never shown here.
    QCOMPARE(dialog.textToDisplay()->sizeHint(), QSize(400, 200));
    QCOMPARE(dialog.textToDisplay()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(dialog.textToDisplay()->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(dialog.enableAffiliate()->text(),
             QStringLiteral("Embed affiliate link when 'Added to Site' feature is used?"));
    QVERIFY(!dialog.enableAffiliate()->isChecked());
    QCOMPARE(dialog.url()->text(), QStringLiteral("[Enter url here]"));
    // Shown as "Accept & Close", without a mnemonic.
    QCOMPARE(dialog.acceptButton()->text(), QStringLiteral("Accept && Close"));
    // A doubled ampersand is a literal one, so the text has no mnemonic and mnemonic() returns an
    // empty sequence.
    QVERIFY(QKeySequence::mnemonic(dialog.acceptButton()->text()).isEmpty());
    QStringList labels;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    // The list must match exactly, so an added label or a changed order fails.
    QCOMPARE(labels, (QStringList{QStringLiteral("Text to Display : "), QStringLiteral("Url : ")}));
    QVERIFY(!dialog.switchedOff());
}

void TextAdDialogTest::checkBoxFollowsTheEmbedFlag()
{
    TextAdConfig config;
    config.setEmbed(true);
    TextAdDialog dialog(config, nullptr);
    QVERIFY(dialog.enableAffiliate()->isChecked());
}

void TextAdDialogTest::storedTextOpensOnlyWithinTheLimit_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // 35 is the limit: a stored text of exactly 35 opens as it is, while 36 opens empty rather
    // than cut short.
    const QString full(35, u'x');
    QTest::newRow("35") << full << full;
    QTest::newRow("36") << QString(36, u'x') << QString();
    // The line break counts as one, five characters in all, so this text opens unchanged.
    QTest::newRow("with a line break") << QStringLiteral("ab\ncd") << QStringLiteral("ab\ncd");
}

void TextAdDialogTest::storedTextOpensOnlyWithinTheLimit()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    TextAdConfig config;
    config.setText(stored);
    TextAdDialog dialog(config, nullptr);
    QCOMPARE(dialog.textToDisplay()->toPlainText(), shown);

    // "Accept & Close" then stores what the box shows, the empty text too.
    onModal(&dialog, [&](QWidget *) { QTest::mouseClick(dialog.acceptButton(), Qt::LeftButton); });
    // Only what gets stored is checked, not the exec() result.
    dialog.exec();
    // For the 36 row this shows that accepting replaces the too-long stored text with the empty
    // one shown.
    QCOMPARE(config.getText(), shown);
}

void TextAdDialogTest::typingStopsAtTheLimit()
{
    TextAdConfig config;
    // Starts empty rather than with the default "[Enter text here]" text that startValues sees.
    config.setText(QString());
    TextAdDialog dialog(config, nullptr);
    TextAdEdit *box = dialog.textToDisplay();
    // 40 characters: once 35 are in, each of the last five keys is refused.
    const QString typed = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789ABCD");
    QTest::keyClicks(box, typed);
    QCOMPARE(box->toPlainText(), typed.left(35));
    // A character typed in the middle of a full text is refused as well.
    box->moveCursor(QTextCursor::Start);
    // The cursor is at the start of a full box, so the z is refused.
    QTest::keyClick(box, Qt::Key_Z);
    QCOMPARE(box->toPlainText(), typed.left(35));
    // After a removal there is room for one again.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Z);
    QCOMPARE(box->toPlainText(), u'z' + typed.mid(1, 34));
}

void TextAdDialogTest::pastingIsRefusedWhole()
{
    TextAdConfig config;
    config.setText(QString(30, u'a'));
    TextAdDialog dialog(config, nullptr);
    TextAdEdit *box = dialog.textToDisplay();
    box->moveCursor(QTextCursor::End);

    QGuiApplication::clipboard()->setText(QStringLiteral("123456"));
    // 30 + 6 = 36 exceeds 35, so the whole paste is refused rather than cut to five.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->toPlainText(), QString(30, u'a'));

    QGuiApplication::clipboard()->setText(QStringLiteral("12345"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // 30 + 5 = 35 fits exactly.
    QCOMPARE(box->toPlainText(), QString(30, u'a') + u"12345");
}

void TextAdDialogTest::refusedReplacementLeavesTheSelectionRemoved()
{
    TextAdConfig config;
    config.setText(QString(35, u'a'));
    TextAdDialog dialog(config, nullptr);
    TextAdEdit *box = dialog.textToDisplay();
    box->moveCursor(QTextCursor::End);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
    // Three Shift+Left presses from the end select the last three of the 35 characters.
    QCOMPARE(box->textCursor().selectedText(), QStringLiteral("aaa"));

    // 32 + 4 > 35: the selection goes, nothing comes.
    QGuiApplication::clipboard()->setText(QStringLiteral("bbbb"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->toPlainText(), QString(32, u'a'));

    // 32 + 3 fits.
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("ccccc"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // Two more selected characters out of 32 leave 30 once removed, and the five c's bring it to
    // exactly 35.
    QCOMPARE(box->toPlainText(), QString(30, u'a') + u"ccccc");
}

void TextAdDialogTest::enterInsertsALineBreakThatCounts()
{
    TextAdConfig config;
    config.setText(QString(33, u'a'));
    TextAdDialog dialog(config, nullptr);
    TextAdEdit *box = dialog.textToDisplay();
    box->moveCursor(QTextCursor::End);
    // Return adds one character: 33 + 1 + the b = 35.
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_B);
    // length() counts the break as one, so the box is full at 35.
    QCOMPARE(box->textAdDocument()->length(), 35);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_C);
    // At the limit both the second Return and the c are refused.
    QCOMPARE(box->toPlainText(), QString(33, u'a') + u"\nb");

    onModal(&dialog, [&](QWidget *) { QTest::mouseClick(dialog.acceptButton(), Qt::LeftButton); });
    dialog.exec();
    // Accepting stores the break as the single \n that toPlainText shows.
    QCOMPARE(config.getText(), QString(33, u'a') + u"\nb");
}

void TextAdDialogTest::documentInsertionRule_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inserted");
    QTest::addColumn<QString>("after");
    // a34 is one below the limit.
    const QString a34(34, u'a');
    QTest::newRow("into empty") << QString() << 0 << QStringLiteral("hi") << true
                                << QStringLiteral("hi");
    QTest::newRow("in the middle")
        << QStringLiteral("ac") << 1 << QStringLiteral("b") << true << QStringLiteral("abc");
    QTest::newRow("up to 35") << a34 << 34 << QStringLiteral("b") << true << a34 + u'b';
    // Two characters onto 34 would make 36, so neither is inserted.
    QTest::newRow("beyond 35, refused whole") << a34 << 0 << QStringLiteral("bc") << false << a34;
    QTest::newRow("full") << a34 + u'a' << 0 << QStringLiteral("b") << false << a34 + u'a';
    QTest::newRow("36 at once") << QString() << 0 << QString(36, u'b') << false << QString();
    // CR LF becomes one \n: 33 + 1 + 1 = 35 fits.
    QTest::newRow("CR LF is one break")
        << QString(33, u'a') << 33 << QStringLiteral("\r\nb") << true << QString(33, u'a') + u"\nb";
    // Offsets outside 0 to the text length are refused and leave the text unchanged; 3 on a
    // two-character text is one past its end.
    QTest::newRow("offset beyond the text")
        << QStringLiteral("ab") << 3 << QStringLiteral("c") << false << QStringLiteral("ab");
    QTest::newRow("negative offset")
        << QStringLiteral("ab") << -1 << QStringLiteral("c") << false << QStringLiteral("ab");
}

void TextAdDialogTest::documentInsertionRule()
{
    QFETCH(QString, before);
    QFETCH(int, offset);
    QFETCH(QString, text);
    QFETCH(bool, inserted);
    QFETCH(QString, after);
    TextAdDocument document;
    document.setPlainText(before);
    // insertString reports whether it inserted, which must match the row's expectation.
    QCOMPARE(document.insertString(offset, text), inserted);
    QCOMPARE(document.toPlainText(), after);
    // length() must agree with the plain text's size, so a CR LF kept as two characters fails
    // here.
    QCOMPARE(document.length(), int(after.size()));
}

void TextAdDialogTest::acceptStoresTheEntries_data()
{
    QTest::addColumn<QString>("typedUrl");
    QTest::addColumn<bool>("embed");
    QTest::addColumn<QString>("storedUrl");
    // With the box set, {affid} is appended to a URL that lacks it and is not added twice; with
    // the box clear the URL is kept as typed, marker or not.
    QTest::newRow("marker added") << QStringLiteral("page?id=") << true
                                  << QStringLiteral("page?id={affid}");
    QTest::newRow("marker present, box set")
        << QStringLiteral("page?id={affid}") << true << QStringLiteral("page?id={affid}");
    QTest::newRow("marker present, box clear")
        << QStringLiteral("page?id={affid}") << false << QStringLiteral("page?id={affid}");
    QTest::newRow("empty, box set") << QString() << true << QStringLiteral("{affid}");
    QTest::newRow("as typed, box clear")
        << QStringLiteral("http://x.example/") << false << QStringLiteral("http://x.example/");
    // "none" with the box set gets the marker appended like any other text.
    QTest::newRow("none, box set")
        << QStringLiteral("none") << true << QStringLiteral("none{affid}");
    // "none" is not stored: the record keeps its URL.
    QTest::newRow("none, box clear")
        << QStringLiteral("none") << false << QStringLiteral("http://old.example/");
}

void TextAdDialogTest::acceptStoresTheEntries()
{
    QFETCH(QString, typedUrl);
    QFETCH(bool, embed);
    QFETCH(QString, storedUrl);
    TextAdConfig config;
    config.setText(QStringLiteral("old text"));
    config.setUrl(QStringLiteral("http://old.example/"));
    // Starting with the opposite flag makes every row click the check box, so getEmbed proves the
    // click was stored.
    config.setEmbed(!embed);
    TextAdDialog dialog(config, nullptr);
    QSignalSpy switchedOff(&dialog, &TextAdDialog::featureSwitchedOff);
    onModal(&dialog, [&](QWidget *) {
        // The typed text replaces the selection, so the whole old text goes.
        dialog.textToDisplay()->selectAll();
        QTest::keyClicks(dialog.textToDisplay(), QStringLiteral("Buy now"));
        dialog.url()->selectAll();
        QTest::keyClick(dialog.url(), Qt::Key_Delete);
        QTest::keyClicks(dialog.url(), typedUrl);
        if (dialog.enableAffiliate()->isChecked() != embed)
            QTest::mouseClick(dialog.enableAffiliate(), Qt::LeftButton);
        QTest::mouseClick(dialog.acceptButton(), Qt::LeftButton);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(config.getText(), QStringLiteral("Buy now"));
    QCOMPARE(config.getUrl(), storedUrl);
    QCOMPARE(config.getEmbed(), embed);
    // After accepting, the config must report enabled, with nothing switched off and no signal.
    QVERIFY(config.isEnabled());
    QVERIFY(!dialog.switchedOff());
    QCOMPARE(switchedOff.count(), 0);
}

void TextAdDialogTest::closeBoxSwitchesOffOnlyWhenNotEnabled_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("escape");
    QTest::newRow("not enabled, close box") << false << false;
    QTest::newRow("not enabled, Escape") << false << true;
    QTest::newRow("enabled, close box") << true << false;
}

void TextAdDialogTest::closeBoxSwitchesOffOnlyWhenNotEnabled()
{
    QFETCH(bool, enabled);
    QFETCH(bool, escape);
    TextAdConfig config;
    config.setText(QStringLiteral("kept"));
    config.setUrl(QStringLiteral("http://kept.example/"));
    config.setEmbed(true);
    // Only this flag decides whether closing switches the feature off.
    config.setEnabled(enabled);
    TextAdDialog dialog(config, nullptr);
    QSignalSpy switchedOff(&dialog, &TextAdDialog::featureSwitchedOff);
    onModal(&dialog, [&](QWidget *) {
        QTest::keyClicks(dialog.textToDisplay(), QStringLiteral("zz"));
        QTest::keyClicks(dialog.url(), QStringLiteral("zz"));
        // Every field is edited, the check box included, so the checks below show none of the
        // edits reached the config.
        QTest::mouseClick(dialog.enableAffiliate(), Qt::LeftButton);
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(dialog.switchedOff(), !enabled);
    // featureSwitchedOff fires exactly once when switching off and never when the config was
    // enabled.
    QCOMPARE(switchedOff.count(), enabled ? 0 : 1);
    QCOMPARE(config.getText(), QStringLiteral("kept"));
    QCOMPARE(config.getUrl(), QStringLiteral("http://kept.example/"));
    QVERIFY(config.getEmbed());
    QCOMPARE(config.isEnabled(), enabled);
}

void TextAdDialogTest::rowsSpanTheInnerWidth()
{
    TextAdConfig config;
    TextAdDialog dialog(config, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Once shown, the dialog takes its size hint.
    QCOMPARE(dialog.size(), dialog.sizeHint());
    const QWidget *rows[] = {dialog.textToDisplay(), dialog.enableAffiliate(), dialog.url(),
                             dialog.acceptButton()};
    for (const QWidget *row : rows) {
        // Every row starts at the left edge and spans the dialog's full width, so the layout
        // leaves no margins.
        QCOMPARE(row->x(), 0);
        QCOMPARE(row->width(), dialog.width());
    }
    // The text box keeps the 200-pixel height of its size hint.
    QCOMPARE(dialog.textToDisplay()->height(), 200);
}

QTEST_MAIN(TextAdDialogTest)
#include "textaddialog_test.moc"
