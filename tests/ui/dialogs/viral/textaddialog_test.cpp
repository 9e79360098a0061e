/*
 * Tests TextAdDialog and its text box, a TextAdEdit backed by a TextAdDocument. The document caps
 * the text at TextAdDocument::LIMIT characters, 35 in these expectations, counting code points
 * rather than UTF-16 units, with a line break as one. Typing, pasting and direct insertString
 * calls must refuse whole any insertion that would pass the limit, and must drop control
 * characters such as NUL and U+FFFF. Text already beyond the limit opens in full and is kept. The
 * dialog tests drive the window through an onModal callback during exec(), then check the
 * TextAdConfig, including how the url gains the {affid} marker.
 */
#include "ui/dialogs/viral/textaddialog.h"

#include "modalwatch.h"
#include "model/textadconfig.h"
#include "ui/dialogs/viral/textaddocument.h"
#include "ui/dialogs/viral/textadedit.h"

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
    void storedTextOpensInFull_data();
    void storedTextOpensInFull();
    void typingStopsAtTheLimit();
    void everyTypedCharacterCounts_data();
    void everyTypedCharacterCounts();
    void pastedCharactersCountAsCharacters();
    void forbiddenCharactersAreLeftOut();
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
    // A default record opens with placeholder texts in the text box and the url field.
    QCOMPARE(dialog.textToDisplay()->toPlainText(), QStringLiteral("[Enter text here]"));
    // No wrapping, with both scroll bars as needed, so long lines scroll sideways.
    QCOMPARE(dialog.textToDisplay()->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(dialog.textToDisplay()->sizeHint(), QSize(400, 200));
    QCOMPARE(dialog.textToDisplay()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(dialog.textToDisplay()->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(dialog.enableAffiliate()->text(),
             QStringLiteral("Embed affiliate link when 'Added to Site' feature is used?"));
    QVERIFY(!dialog.enableAffiliate()->isChecked());
    QCOMPARE(dialog.url()->text(), QStringLiteral("[Enter url here]"));
    // Shown as "Accept & Close", without a mnemonic.
    QCOMPARE(dialog.acceptButton()->text(), QStringLiteral("Accept && Close"));
    QVERIFY(QKeySequence::mnemonic(dialog.acceptButton()->text()).isEmpty());
    QStringList labels;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    QCOMPARE(labels, (QStringList{QStringLiteral("Text to Display : "), QStringLiteral("Url : ")}));
    QVERIFY(!dialog.switchedOff());
}

void TextAdDialogTest::checkBoxFollowsTheEmbedFlag()
{
    TextAdConfig config;
    config.setEmbed(true);
    TextAdDialog dialog(config, nullptr);
    // The check box starts in the state of the record's embed flag.
    QVERIFY(dialog.enableAffiliate()->isChecked());
}

void TextAdDialogTest::storedTextOpensInFull_data()
{
    QTest::addColumn<QString>("stored");
    // 35 characters is exactly the limit.
    const QString full(35, u'x');
    QTest::newRow("35") << full;
    // 34 letters and an emoji are 35 characters but 36 UTF-16 units, so the text only fits if
    // counting is by code point.
    QTest::newRow("34 and an emoji") << QString(34, u'x') + QString::fromUcs4(U"\U0001F600");
    QTest::newRow("with a line break") << QStringLiteral("ab\ncd");
    // Beyond the limit (a project file can hold anything): shown, and kept by the next Accept.
    QTest::newRow("36") << QString(36, u'x');
    QTest::newRow("much longer") << QString(500, u'y');
}

void TextAdDialogTest::storedTextOpensInFull()
{
    QFETCH(QString, stored);
    TextAdConfig config;
    config.setText(stored);
    TextAdDialog dialog(config, nullptr);
    QCOMPARE(dialog.textToDisplay()->toPlainText(), stored);

    onModal(&dialog, [&](QWidget *) {
        // No character can be added to a text at or beyond the limit.
        dialog.textToDisplay()->moveCursor(QTextCursor::End);
        // At or beyond the limit a Z is typed at the end. Because it is refused, Accept must store
        // the original text unchanged. Shorter texts get no key press.
        if (stored.toUcs4().size() >= TextAdDocument::LIMIT)
            QTest::keyClick(dialog.textToDisplay(), Qt::Key_Z);
        QTest::mouseClick(dialog.acceptButton(), Qt::LeftButton);
    });
    // Only the stored text is checked here, not exec()'s result.
    dialog.exec();
    QCOMPARE(config.getText(), stored);
}

void TextAdDialogTest::typingStopsAtTheLimit()
{
    TextAdConfig config;
    config.setText(QString());
    TextAdDialog dialog(config, nullptr);
    TextAdEdit *box = dialog.textToDisplay();
    const QString typed = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789ABCD");
    QTest::keyClicks(box, typed);
    // Of the 40 typed characters, the first 35 remain.
    QCOMPARE(box->toPlainText(), typed.left(35));
    // A character typed in the middle of a full text is refused as well.
    box->moveCursor(QTextCursor::Start);
    QTest::keyClick(box, Qt::Key_Z);
    QCOMPARE(box->toPlainText(), typed.left(35));
    // After a removal there is room for one again.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Z);
    // Delete at the start removed 'a', and an unshifted Z key types 'z', so the text is 'z'
    // followed by characters 1 to 34, 35 in all.
    QCOMPARE(box->toPlainText(), u'z' + typed.mid(1, 34));
}

void TextAdDialogTest::everyTypedCharacterCounts_data()
{
    QTest::addColumn<QString>("character");
    QTest::newRow("emoji") << QString::fromUcs4(U"\U0001F600");
    QTest::newRow("zero-width space") << QStringLiteral("\u200b");
    QTest::newRow("soft hyphen") << QStringLiteral("\u00ad");
    QTest::newRow("zero-width joiner") << QStringLiteral("\u200d");
    QTest::newRow("accented letter") << QStringLiteral("\u00e9");
}

void TextAdDialogTest::everyTypedCharacterCounts()
{
    // A keyboard or an input method delivers such a character as the text of one key press.
    QFETCH(QString, character);
    TextAdConfig config;
    config.setText(QString(34, u'a'));
    TextAdDialog dialog(config, nullptr);
    TextAdEdit *box = dialog.textToDisplay();
    box->moveCursor(QTextCursor::End);
    for (int i = 0; i < 3; ++i)
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, character, Qt::NoModifier);
    const QString typed = QString(34, u'a') + character;
    QCOMPARE(box->toPlainText(), typed);

    onModal(&dialog, [&](QWidget *) { QTest::mouseClick(dialog.acceptButton(), Qt::LeftButton); });
    dialog.exec();
    // The 35th character survives Accept and is stored.
    QCOMPARE(config.getText(), typed);
    // The stored text opens again in full.
    TextAdDialog again(config, nullptr);
    // A second dialog on the same record shows the 35 characters again in full.
    QCOMPARE(again.textToDisplay()->toPlainText(), typed);
}

void TextAdDialogTest::pastedCharactersCountAsCharacters()
{
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    TextAdConfig config;
    config.setText(QString(30, u'a'));
    TextAdDialog dialog(config, nullptr);
    TextAdEdit *box = dialog.textToDisplay();
    box->moveCursor(QTextCursor::End);

    // Six characters, one of them a soft hyphen: refused whole.
    QGuiApplication::clipboard()->setText(emoji + emoji + QStringLiteral("\u00ad\u200bxy"));
    // 30 + 6 = 36 is over the limit, so nothing is inserted, not even the first five characters.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->toPlainText(), QString(30, u'a'));

    // Five characters in nine UTF-16 units fit.
    const QString five = emoji + emoji + emoji + emoji + u'b';
    QGuiApplication::clipboard()->setText(five);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // 30 + 5 = 35 reaches the limit exactly; the surrogate pairs count once each.
    QCOMPARE(box->toPlainText(), QString(30, u'a') + five);
}

void TextAdDialogTest::forbiddenCharactersAreLeftOut()
{
    TextAdConfig config;
    config.setText(QString());
    TextAdDialog dialog(config, nullptr);
    TextAdEdit *box = dialog.textToDisplay();
    // The explicit length keeps the NUL. Only a, b, c and d survive; the other four are left out.
    QGuiApplication::clipboard()->setText(QString::fromUtf16(u"a\0b\u0001c\u000cd\uffff", 9));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->toPlainText(), QStringLiteral("abcd"));

    // The url field filters too. The paste replaces the selected placeholder with nothing, so the
    // typed "x" is the whole text.
    QGuiApplication::clipboard()->setText(QStringLiteral("\u0001"));
    dialog.url()->selectAll();
    QTest::keyClick(dialog.url(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(dialog.url(), QStringLiteral("x"));
    QCOMPARE(dialog.url()->text(), QStringLiteral("x"));
}

void TextAdDialogTest::pastingIsRefusedWhole()
{
    TextAdConfig config;
    config.setText(QString(30, u'a'));
    TextAdDialog dialog(config, nullptr);
    TextAdEdit *box = dialog.textToDisplay();
    box->moveCursor(QTextCursor::End);

    QGuiApplication::clipboard()->setText(QStringLiteral("123456"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // 30 + 6 is refused whole, not cut to the five that would fit.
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
    // Three Shift+Left presses select the last three letters.
    QCOMPARE(box->textCursor().selectedText(), QStringLiteral("aaa"));

    // 32 + 4 > 35: the selection goes, nothing comes.
    QGuiApplication::clipboard()->setText(QStringLiteral("bbbb"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->toPlainText(), QString(32, u'a'));

    // 32 + 3 fits.
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
    // After the refused paste the cursor is at the end of 32 letters. Two more presses select two,
    // so 30 + 5 = 35 fits.
    QGuiApplication::clipboard()->setText(QStringLiteral("ccccc"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->toPlainText(), QString(30, u'a') + u"ccccc");
}

void TextAdDialogTest::enterInsertsALineBreakThatCounts()
{
    TextAdConfig config;
    config.setText(QString(33, u'a'));
    TextAdDialog dialog(config, nullptr);
    TextAdEdit *box = dialog.textToDisplay();
    box->moveCursor(QTextCursor::End);
    // Return inserts one line break that counts as one character: 33 + 1, then the 'b' makes 35.
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_B);
    // length() counts characters; here it gives 35.
    QCOMPARE(box->textAdDocument()->length(), 35);
    // The text is full, so both the second Return and the C are refused.
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_C);
    QCOMPARE(box->toPlainText(), QString(33, u'a') + u"\nb");

    onModal(&dialog, [&](QWidget *) { QTest::mouseClick(dialog.acceptButton(), Qt::LeftButton); });
    dialog.exec();
    // The line break is stored as "\n".
    QCOMPARE(config.getText(), QString(33, u'a') + u"\nb");
}

void TextAdDialogTest::documentInsertionRule_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inserted");
    QTest::addColumn<QString>("after");
    const QString a34(34, u'a');
    // Each row gives the text before, the insertion offset, the text to insert, whether
    // insertString reports an insertion, and the text after.
    QTest::newRow("into empty") << QString() << 0 << QStringLiteral("hi") << true
                                << QStringLiteral("hi");
    QTest::newRow("in the middle")
        << QStringLiteral("ac") << 1 << QStringLiteral("b") << true << QStringLiteral("abc");
    // Offset 34 is the end of a 34-character text, so appending one character reaches 35.
    QTest::newRow("up to 35") << a34 << 34 << QStringLiteral("b") << true << a34 + u'b';
    QTest::newRow("beyond 35, refused whole") << a34 << 0 << QStringLiteral("bc") << false << a34;
    QTest::newRow("full") << a34 + u'a' << 0 << QStringLiteral("b") << false << a34 + u'a';
    QTest::newRow("36 at once") << QString() << 0 << QString(36, u'b') << false << QString();
    // "\r\n" is inserted as a single "\n", so 33 + 1 + 1 = 35 fits.
    QTest::newRow("CR LF is one break")
        << QString(33, u'a') << 33 << QStringLiteral("\r\nb") << true << QString(33, u'a') + u"\nb";
    // Offset 3 lies past the end of a 2-character text, so nothing is inserted and false is
    // returned.
    QTest::newRow("offset beyond the text")
        << QStringLiteral("ab") << 3 << QStringLiteral("c") << false << QStringLiteral("ab");
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("an emoji counts once") << a34 << 34 << emoji << true << a34 + emoji;
    // 34 characters plus two emoji would be 36, so the pair is refused whole.
    QTest::newRow("two emoji are two")
        << QString(33, u'a') + emoji << 35 << emoji + emoji << false << QString(33, u'a') + emoji;
    // A zero-width space counts as a character, so a full text refuses it.
    QTest::newRow("a zero-width space counts")
        << a34 + u'a' << 35 << QStringLiteral("\u200b") << false << a34 + u'a';
    QTest::newRow("a soft hyphen counts")
        << a34 + u'a' << 0 << QStringLiteral("\u00ad") << false << a34 + u'a';
    // NUL and U+0001 are dropped and the rest is inserted, so the call still reports true.
    QTest::newRow("forbidden characters left out")
        << QString() << 0 << QString::fromUtf16(u"a\0b\u0001c", 5) << true << QStringLiteral("abc");
    // A negative offset is refused like one past the end.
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
    // insertString returns whether the text was changed.
    QCOMPARE(document.insertString(offset, text), inserted);
    QCOMPARE(document.toPlainText(), after);
    // length() equals the code point count of the text in every row.
    QCOMPARE(document.length(), after.toUcs4().size());
}

void TextAdDialogTest::acceptStoresTheEntries_data()
{
    QTest::addColumn<QString>("typedUrl");
    QTest::addColumn<bool>("embed");
    QTest::addColumn<QString>("storedUrl");
    // With the box set, "{affid}" is appended only when it is missing. With the box clear the url
    // is stored as typed.
    QTest::newRow("marker added") << QStringLiteral("page?id=") << true
                                  << QStringLiteral("page?id={affid}");
    QTest::newRow("marker present, box set")
        << QStringLiteral("page?id={affid}") << true << QStringLiteral("page?id={affid}");
    QTest::newRow("marker present, box clear")
        << QStringLiteral("page?id={affid}") << false << QStringLiteral("page?id={affid}");
    QTest::newRow("empty, box set") << QString() << true << QStringLiteral("{affid}");
    QTest::newRow("as typed, box clear")
        << QStringLiteral("http://x.example/") << false << QStringLiteral("http://x.example/");
    // With the box set, "none" gets the marker and is stored. The next row shows that without the
    // box it is not stored.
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
    // Embed starts opposite to the row's value, so each row must click the check box, and the
    // stored flag shows that the click counted.
    config.setEmbed(!embed);
    TextAdDialog dialog(config, nullptr);
    onModal(&dialog, [&](QWidget *) {
        // Typing over the selection replaces "old text" with "Buy now".
        dialog.textToDisplay()->selectAll();
        QTest::keyClicks(dialog.textToDisplay(), QStringLiteral("Buy now"));
        dialog.url()->selectAll();
        QTest::keyClick(dialog.url(), Qt::Key_Delete);
        QTest::keyClicks(dialog.url(), typedUrl);
        // The box is clicked only when its state differs from the row's embed value.
        if (dialog.enableAffiliate()->isChecked() != embed)
            QTest::mouseClick(dialog.enableAffiliate(), Qt::LeftButton);
        QTest::mouseClick(dialog.acceptButton(), Qt::LeftButton);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(config.getText(), QStringLiteral("Buy now"));
    QCOMPARE(config.getUrl(), storedUrl);
    QCOMPARE(config.getEmbed(), embed);
    QVERIFY(config.isEnabled());
    QVERIFY(!dialog.switchedOff());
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
    config.setEnabled(enabled);
    TextAdDialog dialog(config, nullptr);
    onModal(&dialog, [&](QWidget *) {
        // Every field is changed before closing, so any write-back would show in the record.
        QTest::keyClicks(dialog.textToDisplay(), QStringLiteral("zz"));
        QTest::keyClicks(dialog.url(), QStringLiteral("zz"));
        // Clicking the box clears it, yet the record's embed flag stays true after the close.
        QTest::mouseClick(dialog.enableAffiliate(), Qt::LeftButton);
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    // As in the other dialog, switchedOff() is true only for a record that was not enabled;
    // nothing typed is stored.
    QCOMPARE(dialog.switchedOff(), !enabled);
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
    // The dialog opens at its size hint, with every row spanning the full width from x 0.
    QCOMPARE(dialog.size(), dialog.sizeHint());
    const QWidget *rows[] = {dialog.textToDisplay(), dialog.enableAffiliate(), dialog.url(),
                             dialog.acceptButton()};
    for (const QWidget *row : rows) {
        QCOMPARE(row->x(), 0);
        QCOMPARE(row->width(), dialog.width());
    }
    // The text box keeps its 200-pixel hint height in the laid-out dialog.
    QCOMPARE(dialog.textToDisplay()->height(), 200);
}

// QTEST_MAIN supplies main() and the application object; the moc include is needed for the
// Q_OBJECT class in this .cpp.
QTEST_MAIN(TextAdDialogTest)
#include "textaddialog_test.moc"
