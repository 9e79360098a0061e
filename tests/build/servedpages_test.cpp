// The published pages served by PHP's built-in web server on loopback and read as a browser
// reads them: the markup parsed by libxml2's HTML parser, the embedding script run by node.
// The movie addresses must lead to the movie, the add-to-site text must reach the page as
// text and never run as PHP, and the mail script must answer every request with a page.
#include "build/htmlpage.h"
#include "build/projectsave.h"
#include "model/brmproject.h"
#include "model/projectfilereader.h"
#include "requiredprogram.h"
#include "savefixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The bytes written as the player movie; expectMovieLoads compares the served body with them to
// prove the address reaches that file.
const QByteArray movieBytes = "the player movie";
// The tell script's whole answer is compared with one of these two bodies.
const QString sentText = u"<h1>Successfully Sent!</h1>"_s;
const QString failedText = u"<h1>Please check if mailing from this server is allowed!!!</h1>"_s;

// Truncate matters because scratch paths such as "form" and "page.html" are rewritten on each
// call; the result is false when the file cannot be opened or the write is short.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// A status of 0 means no answer: the error then holds node's message, or stays empty when node
// printed nothing that parses as JSON.
struct Response
{
    int status = 0;
    QByteArray body;
    QString error;
};

// The HTTP client is node's fetch; a form body is read from a file so that any byte,
// NUL included, reaches the server.
const QByteArray clientScript = R"js(
const [, , url, formFile] = process.argv;
const options = { redirect: 'manual' };
if (formFile) {
    options.method = 'POST';
    options.headers = { 'Content-Type': 'application/x-www-form-urlencoded' };
    options.body = require('fs').readFileSync(formFile);
}
fetch(url, options)
    .then(async (r) => {
        const body = Buffer.from(await r.arrayBuffer()).toString('base64');
        process.stdout.write(JSON.stringify({ status: r.status, body }));
    })
    .catch((e) => process.stdout.write(JSON.stringify({ status: 0, error: String(e) })));
)js";

// Runs a printed script with a document that records what it writes.
const QByteArray runScript = R"js(
const writes = [];
const sandbox = { document: { write: (s) => writes.push(s) } };
sandbox.window = sandbox;
require('vm').runInNewContext(require('fs').readFileSync(process.argv[2], 'utf8'), sandbox);
process.stdout.write(JSON.stringify({ writes, code: sandbox.code }));
)js";

// The server, the temporary folders and the base address are static and created once for the whole
// suite; each test publishes into the same served root.
class ServedPages : public ::testing::Test
{
protected:
    // An empty result means every program is present; otherwise it is the text reported when SetUp
    // fails.
    static QString missing()
    {
        return missingPrograms({{u"php"_s, u"php-cli"_s},
                                {u"node"_s, u"nodejs"_s},
                                {u"xmllint"_s, u"libxml2-utils"_s}});
    }

    // A fatal failure here would count as a skip of every test: SetUp() fails them instead.
    static void SetUpTestSuite()
    {
        // Returning early leaves base empty, so SetUp fails each test and reports what is missing.
        if (!missing().isEmpty())
            return;
        // root is the folder the server serves; tools lies outside it and holds the helper
        // scripts, the outbox and the scratch files, so none of them can be fetched.
        root = new QTemporaryDir;
        tools = new QTemporaryDir;
        ASSERT_TRUE(root->isValid() && tools->isValid());
        outbox = tools->filePath(u"outbox"_s);
        const QString sendmail = tools->filePath(u"sendmail"_s);
        ASSERT_TRUE(writeFile(sendmail, QStringLiteral("#!/bin/sh\ncat >> '%1'\n"
                                                       "printf '\\n--END--\\n' >> '%1'\n")
                                            .arg(outbox)
                                            .toUtf8()));
        // PHP runs sendmail_path as a program, so the owner must be able to execute it.
        QFile::setPermissions(sendmail, QFile::permissions(sendmail) | QFileDevice::ExeOwner);
        ASSERT_TRUE(writeFile(tools->filePath(u"client.js"_s), clientScript));
        ASSERT_TRUE(writeFile(tools->filePath(u"run.js"_s), runScript));

        server = new QProcess;
        server->setProcessChannelMode(QProcess::MergedChannels);
        // A port taken by someone else makes the server stop at once: try another.
        for (int attempt = 0; attempt < 20 && base.isEmpty(); ++attempt) {
            // bounded(40000) gives 0 to 39999, so the port lies in 20000 to 59999.
            const int port = 20000 + int(QRandomGenerator::global()->bounded(40000));
            // -n ignores any php.ini; display_errors with error_reporting=-1 puts every warning
            // and notice into the response body, where the tests look for them; -t makes root the
            // document root.
            server->start(u"php"_s,
                          {u"-n"_s, u"-d"_s, u"display_errors=1"_s, u"-d"_s,
                           u"error_reporting=-1"_s, u"-d"_s, u"sendmail_path="_s + sendmail,
                           u"-S"_s, u"127.0.0.1:"_s + QString::number(port), u"-t"_s,
                           root->path()});
            QByteArray log;
            server->waitForStarted(-1);
            // Reads the merged output until it shows "started", the process exits, or five seconds
            // pass with no new output.
            while (server->state() == QProcess::Running && !log.contains("started") &&
                   server->waitForReadyRead(5000))
                log += server->readAll();
            // A busy port ends the server without "started", so it is stopped and another port
            // tried; after twenty failed attempts base stays empty.
            if (log.contains("started"))
                base = u"http://127.0.0.1:"_s + QString::number(port);
            else
                stopServer();
        }
    }

    // Runs before each test, so each one fails with a reason instead of running against no server.
    void SetUp() override
    {
        ASSERT_TRUE(missing().isEmpty()) << missing().toStdString();
        ASSERT_FALSE(base.isEmpty()) << "php -S did not start";
    }

    static void TearDownTestSuite()
    {
        // stopServer() dereferences server, which is null when SetUpTestSuite returned early.
        if (server)
            stopServer();
        delete server;
        delete tools;
        delete root;
        server = nullptr;
        base.clear();
    }

    // Killing and waiting lets the same QProcess be started again on another port.
    static void stopServer()
    {
        if (server->state() != QProcess::NotRunning) {
            server->kill();
            server->waitForFinished(-1);
        }
    }

    // Publishes a project into the served folder with a player movie beside the pages.
    static void publish(ProjectSnapshot snapshot)
    {
        snapshot.projectsFolder = root->path();
        BRMProject project{{}, {}, {}, {}, {}, {}};
        RecordingListener listener;
        ASSERT_TRUE(saveThisProject(&project, snapshot, listener));
        ASSERT_TRUE(writeFile(
            folder(snapshot.projectName) + u'/' + snapshot.projectName + u".swf"_s, movieBytes));
    }

    static QString folder(const QString &name) { return root->filePath(name); }

    // The address of a file in a project's folder, each path segment percent-encoded.
    static QString address(const QString &name, const QString &file)
    {
        // The project name is encoded as one segment, so "Summer #1" becomes "Summer%20%231"; the
        // file part is appended as given and may carry a query.
        return base + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(name)) + u'/' + file;
    }

    static Response request(const QString &url, const QByteArray &form = {})
    {
        QStringList arguments = {tools->filePath(u"client.js"_s), url};
        // isNull rather than isEmpty: the default argument is null and means a GET, while any form
        // given, even an empty one, is posted.
        if (!form.isNull()) {
            const QString formFile = tools->filePath(u"form"_s);
            if (!writeFile(formFile, form))
                return {0, {}, u"cannot write the form"_s};
            arguments << formFile;
        }
        QProcess node;
        node.start(u"node"_s, arguments);
        node.waitForFinished(-1);
        // When node prints nothing or no JSON, the object is empty and the status reads as 0.
        const QJsonObject result = QJsonDocument::fromJson(node.readAllStandardOutput()).object();
        return {result.value(u"status"_s).toInt(),
                QByteArray::fromBase64(result.value(u"body"_s).toString().toLatin1()),
                result.value(u"error"_s).toString()};
    }

    // The string value of an XPath expression over HTML as libxml2 parses it. Markup
    // without a declared character set is read as UTF-8.
    static QString xpath(const QByteArray &html, const QString &expression, bool utf8 = true)
    {
        const QString file = tools->filePath(u"page.html"_s);
        // Fragments get a UTF-8 declaration in front; served pages are passed with utf8 false and
        // parsed as they stand.
        const QByteArray declared =
            utf8 ? "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">" + html
                 : html;
        if (!writeFile(file, declared))
            return {};
        QProcess xmllint;
        xmllint.start(u"xmllint"_s,
                      {u"--html"_s, u"--xpath"_s, u"string("_s + expression + u')', file});
        xmllint.waitForFinished(-1);
        QByteArray value = xmllint.readAllStandardOutput();
        if (value.endsWith('\n')) // xmllint's own line end
            value.chop(1);
        return QString::fromUtf8(value);
    }

    // The text a browser shows in the nth text area (from 1): the raw text up to the end
    // tag, without the line break that follows the start tag, references decoded (libxml2
    // decodes them once "<", which a text area shows as it is, is written as a reference).
    static QByteArray textAreaShown(const QByteArray &html, int n)
    {
        // Starting at -1 makes the first search begin at byte 0; each later search starts just
        // after the previous match, so n = 2 finds the second text area.
        qsizetype at = -1;
        for (int i = 0; i < n; ++i) {
            at = html.indexOf("<textarea", at + 1);
            if (at < 0)
                return {};
        }
        qsizetype begin = html.indexOf('>', at) + 1;
        // A browser drops one line break that directly follows the start tag of a text area.
        if (html.mid(begin, 1) == "\n")
            ++begin;
        const qsizetype end = html.indexOf("</textarea", begin);
        if (begin <= 0 || end < 0)
            return {};
        QByteArray raw = html.mid(begin, end - begin);
        // Writing each "<" as a reference keeps the raw text from being parsed as tags, so libxml2
        // returns it with its references decoded, as the text area shows it.
        return xpath("<p>" + raw.replace('<', "&lt;") + "</p>", u"//p"_s).toUtf8();
    }

    // What the printed script writes into the page that loads it.
    static QJsonObject written(const QByteArray &script)
    {
        // run.js runs the script in a new node context whose document.write is recorded; the
        // result holds the list of writes and the script's global "code", which is absent from the
        // JSON when the script never sets it.
        const QString file = tools->filePath(u"printed.js"_s);
        if (!writeFile(file, script))
            return {};
        QProcess node;
        node.start(u"node"_s, {tools->filePath(u"run.js"_s), file});
        node.waitForFinished(-1);
        return QJsonDocument::fromJson(node.readAllStandardOutput()).object();
    }

    // Each write is followed by a line break, so the pieces parse as one fragment.
    static QByteArray joinedWrites(const QJsonObject &result)
    {
        QByteArray markup;
        for (const QJsonValue &write : result.value(u"writes"_s).toArray())
            markup += write.toString().toUtf8() + '\n';
        return markup;
    }

    // The movie address as the browser resolves it against the page: it must name the
    // project's movie, carry the affiliate code as one value and load the movie.
    static void expectMovieLoads(const QString &page, const QString &movieAddress,
                                 const QString &name, const QString &code)
    {
        SCOPED_TRACE("movie address " + movieAddress.toStdString());
        // StrictMode makes a malformed address invalid instead of being repaired, and resolving
        // against the page handles relative addresses.
        const QUrl movie = QUrl(page).resolved(QUrl(movieAddress, QUrl::StrictMode));
        ASSERT_TRUE(movie.isValid());
        // The decoded path must be the project's movie, so a name such as "Summer #1" must survive
        // the encoding in both places.
        EXPECT_EQ(movie.path(QUrl::FullyDecoded), u'/' + name + u'/' + name + u".swf"_s);
        EXPECT_FALSE(movie.hasFragment());
        const QUrlQuery query(movie);
        // Requiring exactly one "acode" value with the whole id catches an id whose "&" or "=" was
        // left unescaped, which would split it; an unescaped "#" would start a fragment and fail
        // the check above.
        EXPECT_EQ(query.queryItemValue(u"video"_s, QUrl::FullyDecoded), u"data.swf");
        EXPECT_EQ(query.allQueryItemValues(u"acode"_s, QUrl::FullyDecoded), QStringList{code});
        // Fetched fully encoded, so the server receives the escaped form the page holds.
        const Response response = request(movie.toString(QUrl::FullyEncoded));
        EXPECT_EQ(response.status, 200) << response.error.toStdString();
        EXPECT_EQ(response.body, movieBytes);
    }

    // Removing the outbox makes each call return only the mail sent since the previous call; a
    // missing outbox reads as empty and yields no mail.
    static QStringList mails()
    {
        QString all = QString::fromUtf8(readBytes(outbox));
        QFile::remove(outbox);
        QStringList list = all.split(u"\n--END--\n"_s);
        // Splitting "A\n--END--\nB\n--END--\n" gives "A", "B" and a trailing empty piece, which is
        // dropped, so two mails are counted.
        list.removeAll(QString());
        return list;
    }

    static inline QTemporaryDir *root = nullptr;
    static inline QTemporaryDir *tools = nullptr;
    static inline QProcess *server = nullptr;
    static inline QString base;
    static inline QString outbox;
};

struct Names
{
    QString projectName;
    QString affiliateId;
};

// A plain pair, one with "#", "&", "=", "?" and "+", and one with quotes, markup, a percent sign
// and non-ASCII; "%41" must come back as written, not decoded again into a letter.
const Names namesTable[] = {
    {u"demo"_s, u"put_your_affid_here"_s},
    {u"Summer #1"_s, u"aff&id=2#x?y+z"_s},
    {u"Q&A \"live\" 'now'? 100% <b> Caf\u00e9"_s, u"a\"b'c <d> %41 \u00e9"_s},
};

// The projects folder is left empty because publish replaces it.
ProjectSnapshot snapshotNamed(const Names &names)
{
    ProjectSnapshot snapshot = trickySnapshot(QString());
    snapshot.projectName = names.projectName;
    snapshot.addToSiteConfig.setDefaultAffiliateID(names.affiliateId);
    return snapshot;
}

} // namespace

TEST_F(ServedPages, HtmlPageLoadsTheMovieWithTheAffiliateId)
{
    for (const Names &names : namesTable) {
        SCOPED_TRACE(names.projectName.toStdString());
        publish(snapshotNamed(names));
        const QString page =
            address(names.projectName,
                    QString::fromLatin1(QUrl::toPercentEncoding(names.projectName + u".html"_s)));
        const Response response = request(page);
        ASSERT_EQ(response.status, 200) << response.error.toStdString();
        const QByteArray &html = response.body;
        EXPECT_EQ(xpath(html, u"//title"_s, false), names.projectName);
        EXPECT_EQ(xpath(html, u"//object/@id"_s, false), names.projectName);
        EXPECT_EQ(xpath(html, u"//embed/@name"_s, false), names.projectName);
        // Exactly three param elements in the served page.
        EXPECT_EQ(xpath(html, u"count(//param)"_s, false), u"3");
        const QString value = xpath(html, u"//param[@name='movie']/@value"_s, false);
        // The embed and the object's movie parameter must carry the same address.
        EXPECT_EQ(xpath(html, u"//embed/@src"_s, false), value);
        expectMovieLoads(page, value, names.projectName, names.affiliateId);
    }
}

TEST_F(ServedPages, EmbedScriptWritesAPlayerThatLoadsTheMovie)
{
    // The third pair, whose name needs the most escaping.
    const Names &names = namesTable[2];
    publish(snapshotNamed(names));
    const QString folderAddress = address(names.projectName, QString());
    const struct
    {
        QString path; // after the project's folder
        // A null code appends nothing after the path, since encoding a null string gives an empty
        // one.
        QString code; // null: no parameter
    } requests[] = {
        {u"js/"_s, QString()},
        {u"js/?code="_s, u"aff42"_s},
        {u"js/index.php?code="_s, u"a/b/c/../\"x\" & y=1#z"_s},
        {u"js/index.php/more/path/?code="_s, u"</script><b>"_s},
    };
    for (const auto &r : requests) {
        const QString url =
            folderAddress + r.path + QString::fromLatin1(QUrl::toPercentEncoding(r.code));
        SCOPED_TRACE(url.toStdString());
        const Response response = request(url);
        ASSERT_EQ(response.status, 200) << response.error.toStdString();
        // With errors displayed, any warning would stand before the script and break it.
        EXPECT_TRUE(response.body.startsWith("if (typeof(window['aff_id']) == 'undefined')\n"))
            << response.body.toStdString();
        const QJsonObject result = written(response.body);
        // "unset" is returned only when the script never sets code; with no parameter the script
        // must set it to an empty string.
        EXPECT_EQ(result.value(u"code"_s).toString(u"unset"_s), r.code.isNull() ? u""_s : r.code);
        const QByteArray markup = joinedWrites(result);
        EXPECT_EQ(xpath(markup, u"count(//embed)"_s), u"1");
        EXPECT_EQ(xpath(markup, u"//object/@id"_s), names.projectName);
        const QString src = xpath(markup, u"//embed/@src"_s);
        EXPECT_EQ(xpath(markup, u"//param[@name='movie']/@value"_s), src);
        // The address must be absolute and under the project's folder, because the script is
        // pasted into other sites.
        EXPECT_TRUE(src.startsWith(folderAddress)) << src.toStdString();
        expectMovieLoads(url, src, names.projectName, r.code);
    }
}

TEST_F(ServedPages, AddToSiteTextIsShownAndNeverRunsAsPhp)
{
    // The file any of these texts would create if PHP ran it.
    const QString marker = u"ran.txt"_s;
    // Full tags, short tags, echo tags, an XML declaration, an unclosed opening and nested
    // openings.
    const QStringList texts = {
        u"<?php file_put_contents('ran.txt', 'x'); ?>"_s,
        u"Say <?= 6 * 7 ?> and <? file_put_contents('ran.txt', 'y'); ?> done\n"_s,
        u"<b>Paste</b> it\n<?xml version=\"1.0\"?>\n<?php\necho 42;\n?>\nend <?"_s,
        u"<<?php?><?<?=?>"_s,
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        ProjectSnapshot snapshot = snapshotNamed(namesTable[1]);
        snapshot.addToSiteConfig.setText(text);
        publish(snapshot);
        const Response response = request(address(snapshot.projectName, u"addtosite.php?code=7"_s));
        ASSERT_EQ(response.status, 200) << response.error.toStdString();
        const QString page = QString::fromUtf8(response.body);
        // The text must appear byte for byte between the markup around it.
        EXPECT_TRUE(page.contains(u"this video play.\n<br>\n"_s + text + u"<br>\n<b>Video"_s))
            << page.toStdString();
        // Where PHP would have run it: in the script's folder or the server's.
        EXPECT_FALSE(QFile::exists(folder(snapshot.projectName) + u'/' + marker));
        EXPECT_FALSE(QFile::exists(root->filePath(marker)));
    }
}

TEST_F(ServedPages, AddToSiteTextFromAnImportedProjectFileStaysText)
{
    // A project file from someone else, read as Open reads it.
    const QByteArray projectFile =
        "<project>\n<name>Summer #1</name>\n"
        "<addtositetext><![CDATA[Hi <?php file_put_contents('ran.txt', 'x'); ?>]]>"
        "</addtositetext>\n</project>";
    // CDATA carries the PHP through the reader as literal text.
    const ProjectFileResult read = ProjectFileReader::parse(projectFile);
    ASSERT_TRUE(read.ok) << read.errorString.toStdString();
    QString text;
    for (const ProjectElement &element : read.root.children) {
        // When several addtositetext elements are present, the last one wins.
        if (element.name == u"addtositetext")
            text = element.value;
    }
    ProjectSnapshot snapshot = snapshotNamed(namesTable[1]);
    snapshot.addToSiteConfig.setText(text);
    publish(snapshot);
    // Without a code: with errors displayed, no warning stands before the page.
    const Response response = request(address(snapshot.projectName, u"addtosite.php"_s));
    ASSERT_EQ(response.status, 200);
    // A page opening with the line break and "<html>" shows no warning stood before it, even with
    // no code given.
    EXPECT_TRUE(response.body.startsWith("\n<html>\n")) << response.body.toStdString();
    EXPECT_TRUE(response.body.contains("<br>\nHi <?php file_put_contents('ran.txt', 'x'); ?><br>"));
    EXPECT_FALSE(QFile::exists(folder(snapshot.projectName) + u"/ran.txt"_s));
    EXPECT_FALSE(QFile::exists(root->filePath(u"ran.txt"_s)));
}

TEST_F(ServedPages, AddToSiteCodesPasteIntoAWorkingPlayer)
{
    for (const Names &names : namesTable) {
        SCOPED_TRACE(names.projectName.toStdString());
        publish(snapshotNamed(names));
        // A code with a quote, "&", "=", markup and "#", which must survive being pasted into both
        // snippets.
        const QString code = u"x\"&y=<1>#"_s;
        const QString url = address(names.projectName, u"addtosite.php?code="_s) +
                            QString::fromLatin1(QUrl::toPercentEncoding(code));
        const Response response = request(url);
        ASSERT_EQ(response.status, 200) << response.error.toStdString();
        // Exactly two text areas, both closed.
        EXPECT_EQ(response.body.count("<textarea"), 2);
        EXPECT_EQ(response.body.count("</textarea>"), 2);

        // The text areas show what a visitor copies: pasted into a page, each is markup.
        const QByteArray scriptCode = textAreaShown(response.body, 1);
        const QString scriptSrc = xpath(scriptCode, u"//script/@src"_s);
        ASSERT_FALSE(scriptSrc.isEmpty()) << scriptCode.toStdString();
        // The script address is resolved against the page, fetched, and must set code to the same
        // value.
        const Response script = request(QUrl(url).resolved(QUrl(scriptSrc)).toString());
        ASSERT_EQ(script.status, 200);
        EXPECT_EQ(written(script.body).value(u"code"_s).toString(), code);

        const QByteArray playerCode = textAreaShown(response.body, 2);
        EXPECT_EQ(xpath(playerCode, u"count(//embed)"_s), u"1");
        EXPECT_EQ(xpath(playerCode, u"//object/@id"_s), names.projectName);
        EXPECT_EQ(xpath(playerCode, u"//embed/@name"_s), names.projectName);
        EXPECT_EQ(xpath(playerCode, u"//embed/@pluginspage"_s),
                  u"http://plugins.example/go/getflashplayer?x=1&y=2");
        const QString src = xpath(playerCode, u"//embed/@src"_s);
        EXPECT_EQ(xpath(playerCode, u"//param[@name='movie']/@value"_s), src);
        expectMovieLoads(url, src, names.projectName, code);
    }
}

TEST_F(ServedPages, TellScriptAnswersEveryRequestWithAPage)
{
    publish(snapshotNamed(namesTable[0]));
    // The fixed fields come first; the sender and the recipients are percent-encoded, and extra is
    // appended raw, so it can repeat a field or send it as an array.
    const auto form = [](const QString &from, const QString &to,
                         const QByteArray &extra = {}) -> QByteArray {
        return "urltolink=http%3A%2F%2Fexample.org%2F&tellername=Ann&optionalmessage=Hi&"
               "telleremail=" +
               QUrl::toPercentEncoding(from) + "&receiveremail=" + QUrl::toPercentEncoding(to) +
               extra;
    };
    QStringList thirty;
    for (int i = 1; i <= 30; ++i)
        thirty << u"f"_s + QString::number(i) + u"@example.org"_s;
    // Each post names its case, the exact answer expected and how many mails it must send.
    const struct
    {
        const char *what;
        QByteArray form;
        QString answer;
        int mails;
    } posts[] = {
        {"three recipients", form(u"ann@example.org"_s, u"b@example.org,c@example.org,d@x.org"_s),
         sentText, 3},
        {"30 recipients", form(u"ann@example.org"_s, thirty.join(u',')), failedText, 0},
        {"CR LF in the sender",
         form(u"ann@example.org\r\nBcc: eve@example.org"_s, u"b@example.org"_s), failedText, 0},
        {"LF in a recipient", form(u"ann@example.org"_s, u"b@example.org\nBcc: e@example.org"_s),
         failedText, 0},
        {"NUL in the sender", form(u"ann@example.org"_s + QChar(0), u"b@example.org"_s), failedText,
         0},
        {"NUL in the message",
         form(u"ann@example.org"_s, u"b@example.org"_s, "&optionalmessage=a%00b"), failedText, 0},
        {"an array for a field", form(u"ann@example.org"_s, u"b@example.org"_s, "&telleremail[]=x"),
         failedText, 0},
    };
    // Empties the outbox of anything sent before.
    mails();
    for (const auto &post : posts) {
        SCOPED_TRACE(post.what);
        const Response response =
            request(address(namesTable[0].projectName, u"tell.php"_s), post.form);
        EXPECT_EQ(response.status, 200) << response.error.toStdString();
        EXPECT_EQ(QString::fromUtf8(response.body), post.answer);
        // mails() also clears the outbox, so each post counts only its own mail.
        EXPECT_EQ(mails().size(), post.mails);
    }
}

// A parameter given as an array ("?urltolink[]=x") counts as no value: with errors displayed,
// no warning (which would show the server's path) and no "Array" reach the page.
TEST_F(ServedPages, ParameterGivenAsAnArrayCountsAsNone)
{
    const Names &names = namesTable[0];
    publish(snapshotNamed(names));
    const struct
    {
        // Each request is paired with how its page must begin.
        QString path;     // in the project's folder, with the query
        QByteArray start; // of the page
    } requests[] = {
        {u"tellafriend.php?urltolink[]=x"_s, "<html>\n<head>\n"},
        {u"tellafriend.php?urltolink[a]=x&urltolink[b]=y"_s, "<html>\n<head>\n"},
        {u"js/?code[]=x"_s, "if (typeof(window['aff_id']) == 'undefined')\n"},
        {u"addtosite.php?code[]=x"_s, "\n<html>\n"},
    };
    for (const auto &r : requests) {
        SCOPED_TRACE(r.path.toStdString());
        const Response response = request(address(names.projectName, r.path));
        ASSERT_EQ(response.status, 200) << response.error.toStdString();
        EXPECT_TRUE(response.body.startsWith(r.start)) << response.body.toStdString();
        EXPECT_FALSE(response.body.contains("Array")) << response.body.toStdString();
        // The served root's path in the body would mean a warning showed where the files live.
        EXPECT_FALSE(response.body.contains(root->path().toUtf8()));
    }
    const Response form = request(address(names.projectName, u"tellafriend.php?urltolink[]=x"_s));
    // The array form must still yield exactly one urltolink field, and its value must be empty.
    EXPECT_EQ(xpath(form.body, u"count(//input[@name='urltolink'])"_s), u"1");
    EXPECT_EQ(xpath(form.body, u"//input[@name='urltolink']/@value"_s), u"");
}
