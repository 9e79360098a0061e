// The PHP files of a save, run by the real interpreter with crafted request values.
// What they print must carry each value back unchanged in its place and never let it
// end the string, attribute, element or text area that holds it.
#include "build/projectsave.h"
#include "model/brmproject.h"
#include "requiredprogram.h"
#include "savefixture.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using Values = QMap<QString, QString>;

// Result of one php-cli run: standard output, standard error and the exit code.
struct PhpRun
{
    QString out;
    QString err;
    // Stays -1 when runPhp returns early because the prelude could not be written. A test
    // asserting exit code 0 then fails.
    int exitCode = -1;
};

// Runs one script with php-cli: a prelude fills $_REQUEST and $_SERVER from the values
// (base64, so any byte reaches PHP unchanged); warnings go to standard error.
PhpRun runPhp(const QString &script, const Values &request, const Values &server,
              const QStringList &settings = {})
{
    QTemporaryDir work;
    // The prelude removes the server keys the scripts read and empties the request arrays, so only
    // the values passed in are visible.
    QString prelude =
        u"<?php\n"_s
        u"foreach (['HTTPS', 'SERVER_PORT', 'SERVER_NAME', 'REQUEST_URI', 'SCRIPT_NAME'] as $k) "
        u"unset($_SERVER[$k]);\n"_s
        u"$_GET = []; $_POST = []; $_REQUEST = [];\n"_s;
    // Base64 text holds only letters, digits, "+", "/" and "=", so it can sit inside a
    // single-quoted PHP string whatever the original value was. Keys are inserted raw, and the
    // tests only pass plain names.
    const auto decoded = [](const QString &value) -> QString {
        return u"base64_decode('"_s + QString::fromLatin1(value.toUtf8().toBase64()) + u"')"_s;
    };
    for (auto it = request.begin(); it != request.end(); ++it)
        prelude += u"$_REQUEST['"_s + it.key() + u"'] = "_s + decoded(it.value()) + u";\n"_s;
    for (auto it = server.begin(); it != server.end(); ++it)
        prelude += u"$_SERVER['"_s + it.key() + u"'] = "_s + decoded(it.value()) + u";\n"_s;
    const QString preludePath = work.filePath(u"prelude.php"_s);
    QFile file(preludePath);
    // On failure this returns a default PhpRun, whose exit code of -1 fails the callers' checks.
    if (!file.open(QIODevice::WriteOnly) || file.write(prelude.toUtf8()) < 0)
        return {};
    file.close();

    // -n ignores every php.ini, so only these settings apply. error_reporting=-1 reports every
    // level, and with display_errors=stderr any notice shows up in err, which the tests require to
    // be empty.
    QStringList arguments = {u"-n"_s,
                             u"-d"_s,
                             u"display_errors=stderr"_s,
                             u"-d"_s,
                             u"error_reporting=-1"_s,
                             u"-d"_s,
                             u"auto_prepend_file="_s + preludePath};
    // Each extra setting is passed as its own -d option. The mail tests use this to point
    // sendmail_path at their own program.
    for (const QString &setting : settings)
        arguments << u"-d"_s << setting;
    arguments << script;
    QProcess php;
    // The script runs from its own folder, so relative includes resolve as they would on a server.
    php.setWorkingDirectory(QFileInfo(script).path());
    php.start(u"php"_s, arguments);
    // Waits with no time limit. A script that never ends would hang the test.
    php.waitForFinished(-1);
    return {QString::fromUtf8(php.readAllStandardOutput()),
            QString::fromUtf8(php.readAllStandardError()), php.exitCode()};
}

// Runs the printed script in node with a document that records its writes.
QJsonObject runScript(const QString &script)
{
    // The harness runs the printed script in a fresh vm context whose document.write only records
    // its argument. window is the sandbox itself, so globals the script sets can be read back as
    // sandbox.code and sandbox.aff_id.
    QTemporaryDir work;
    const QString harness = work.filePath(u"harness.js"_s);
    QFile file(harness);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("const vm = require('vm');\n"
               "const writes = [];\n"
               "const sandbox = { document: { write: (s) => writes.push(s) } };\n"
               "sandbox.window = sandbox;\n"
               "vm.runInNewContext(require('fs').readFileSync(process.argv[2], 'utf8'), sandbox);\n"
               "process.stdout.write(JSON.stringify({ writes, code: sandbox.code,\n"
               "                                      aff_id: sandbox.aff_id }));\n");
    file.close();
    const QString scriptPath = work.filePath(u"printed.js"_s);
    QFile printed(scriptPath);
    if (!printed.open(QIODevice::WriteOnly))
        return {};
    printed.write(script.toUtf8());
    printed.close();

    QProcess node;
    node.start(u"node"_s, {harness, scriptPath});
    node.waitForFinished(-1);
    // If node fails or prints no valid JSON, the result is an empty object, and the callers'
    // checks on code and writes then fail.
    return QJsonDocument::fromJson(node.readAllStandardOutput()).object();
}

QString htmlDecode(const QString &text)
{
    // Decodes only hexadecimal and decimal numeric references and &amp; &lt; &gt; &quot;. Any
    // other reference is kept as written.
    static const QRegularExpression reference(u"&(#x[0-9a-fA-F]+|#[0-9]+|amp|lt|gt|quot);"_s);
    QString out;
    qsizetype last = 0;
    // Each match appends the text since the previous match, then the decoded character. last marks
    // where the unmatched text resumes.
    for (const QRegularExpressionMatch &m : reference.globalMatch(text)) {
        out += QStringView(text).mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        // Decoding is a single pass, so "&amp;lt;" becomes "&lt;" and not "<". The add-to-site
        // test depends on this to undo exactly one level of references.
        if (name == u"amp")
            out += u'&';
        else if (name == u"lt")
            out += u'<';
        else if (name == u"gt")
            out += u'>';
        else if (name == u"quot")
            out += u'"';
        else if (name.startsWith(u"#x"))
            out +=
                QString::fromUcs4(std::array{char32_t(name.mid(2).toUInt(nullptr, 16))}.data(), 1);
        else
            out += QString::fromUcs4(std::array{char32_t(name.mid(1).toUInt())}.data(), 1);
        last = m.capturedEnd();
    }
    // The text after the last reference is copied unchanged. With no references the input comes
    // back whole.
    return out + QStringView(text).mid(last);
}

// One parsed start tag. attributeNames keeps the attributes in source order, including repeats, so
// tests can compare the exact sequence.
struct Tag
{
    QString name;
    QStringList attributeNames;
    QMap<QString, QString> values; // decoded
};

// Parses exactly one start tag with double-quoted attributes, the whole text and nothing
// more: a value that ended its attribute or element early makes this fail or differ.
std::optional<Tag> parseTag(const QString &text)
{
    // The element name must start the text immediately, with no leading blank.
    static const QRegularExpression start(u"^<([A-Za-z]+)"_s);
    // \G together with AnchorAtOffsetMatchOption makes each attribute start exactly where the
    // previous one ended. One or more spaces may come before it, which the two spaces before WIDTH
    // in the embed tag rely on.
    static const QRegularExpression attribute(u"\\G +([A-Za-z-]+)=\"([^\"]*)\""_s);
    const QRegularExpressionMatch head = start.match(text);
    if (!head.hasMatch())
        return std::nullopt;
    Tag tag{head.captured(1), {}, {}};
    qsizetype at = head.capturedEnd();
    for (;;) {
        const QRegularExpressionMatch m =
            attribute.match(text, at, QRegularExpression::NormalMatch,
                            QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            break;
        // A raw angle bracket inside a value counts as a failure, even though the regular
        // expression would accept it.
        if (m.captured(2).contains(u'<') || m.captured(2).contains(u'>'))
            return std::nullopt;
        tag.attributeNames << m.captured(1);
        tag.values.insert(m.captured(1), htmlDecode(m.captured(2)));
        at = m.capturedEnd();
    }
    // Whatever follows the last attribute must be exactly ">". For example, <PARAM NAME="a"
    // VALUE="b"> parses to PARAM with NAME and VALUE, while adding a trailing slash or a second
    // tag makes it fail.
    if (text.mid(at) != u">")
        return std::nullopt;
    return tag;
}

// The text from `from` up to and including the next ">": a whole tag when no value
// holds a raw ">".
QString tagAt(const QString &text, const QString &from)
{
    const qsizetype begin = text.indexOf(from);
    const qsizetype end = begin < 0 ? -1 : text.indexOf(u'>', begin);
    // Returns an empty string if from is not found or no ">" follows it. parseTag then returns
    // nullopt, and the test's ASSERT fails.
    return end < 0 ? QString() : text.mid(begin, end - begin + 1);
}

// A movie address "<page><name>.swf?video=data.swf&uploadurl=<page>&acode=<code>": the
// name must be one percent-encoded path segment and the code percent-encoded to unreserved
// characters, each decoding to its value.
void expectMovieAddress(const QString &address, const QString &page, const QString &name,
                        const QString &code)
{
    // The fixed text between the movie name and the code. Its own page copy must match exactly, so
    // a value that changed the page or the query keys breaks the search.
    const QString middle = u".swf?video=data.swf&uploadurl="_s + page + u"&acode="_s;
    ASSERT_TRUE(address.startsWith(page)) << address.toStdString();
    const qsizetype nameEnd = address.indexOf(middle, page.size());
    ASSERT_GE(nameEnd, 0) << address.toStdString();
    const QString segment = address.mid(page.size(), nameEnd - page.size());
    // Characters allowed in a path segment, with "/", "?" and "#" excluded. For example, a project
    // name "a b" must appear as "a%20b".
    static const QRegularExpression pathSegment(u"^[A-Za-z0-9._~%!$&'()*+,=@-]*$"_s);
    EXPECT_TRUE(pathSegment.match(segment).hasMatch()) << segment.toStdString();
    EXPECT_EQ(QUrl::fromPercentEncoding(segment.toLatin1()), name);
    const QString encoded = address.mid(nameEnd + middle.size());
    // The code may contain only unreserved characters and percent escapes. "&", "=", "?", "#" and
    // "+" must all be encoded, so "&x=1" in a code cannot add a query parameter.
    static const QRegularExpression unreserved(u"^[A-Za-z0-9._~%-]*$"_s);
    EXPECT_TRUE(unreserved.match(encoded).hasMatch()) << encoded.toStdString();
    EXPECT_EQ(QUrl::fromPercentEncoding(encoded.toLatin1()), code);
}

class PhpScripts : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The tricky project is saved once for the whole suite, into a folder that lives until
        // TearDownTestSuite. Every test runs the scripts of that one save.
        folder = new QTemporaryDir;
        snapshot = new ProjectSnapshot(trickySnapshot(folder->path()));
        BRMProject project{{}, {}, {}, {}, {}, {}};
        RecordingListener listener;
        // Only the success flag is kept. Each test's SetUp checks it, so a failed save fails every
        // test instead of silently skipping it.
        saved = saveThisProject(&project, *snapshot, listener);
    }
    // Checked by every test: GoogleTest would count a fatal failure of SetUpTestSuite as a skip.
    void SetUp() override
    {
        // The suite needs both a PHP interpreter and node. Each inner list gives names the program
        // may be found under.
        const QString missing =
            missingPrograms({{u"php"_s, u"php-cli"_s}, {u"node"_s, u"nodejs"_s}});
        ASSERT_TRUE(missing.isEmpty()) << missing.toStdString();
        ASSERT_TRUE(saved) << "the project with the scripts was not saved";
    }
    static void TearDownTestSuite()
    {
        delete snapshot;
        delete folder;
    }

    static QString script(const QString &name)
    {
        // Path of a script inside the saved project's folder, for example
        // <folder>/<projectName>/js/index.php.
        return folder->path() + u'/' + snapshot->projectName + u'/' + name;
    }

    // Static because GoogleTest calls SetUpTestSuite and TearDownTestSuite without an instance.
    // They are heap-allocated so they are created and freed exactly when the suite starts and
    // ends.
    static inline QTemporaryDir *folder = nullptr;
    static inline ProjectSnapshot *snapshot = nullptr;
    static inline bool saved = false;
};

// Request values that would break out of every place they can stand in.
const QStringList hostileCodes = {
    u"aff42"_s,
    QString(),
    u"a\"b'c"_s,
    u"<b>bold</b>"_s,
    u"</script><script>alert(1)</script>"_s,
    u"</textarea><h1>x</h1>"_s,
    u"back\\slash\\"_s,
    u"two\nlines\r\nand more"_s,
    u"&amp; %41+?#=&x=1"_s,
    u"Caf\u00e9 \u03a9 \u2028 end"_s,
};

struct Address
{
    Values server;
    // The page address expected for this server setup. It always ends in "/" and keeps non-default
    // ports such as 8443, while dropping 80 for http and 443 for https.
    QString page; // the folder address that the scripts compute from it
};

// The page address comes from the script's own path (SCRIPT_NAME, decoded by the server),
// each segment percent-encoded; the request address and its query string play no part.
const QList<Address> hostileAddresses = {
    {{{u"SERVER_NAME"_s, u"example.org"_s},
      {u"SERVER_PORT"_s, u"80"_s},
      {u"SCRIPT_NAME"_s, u"/videos/SCRIPT"_s},
      {u"REQUEST_URI"_s, u"/videos/SCRIPT?code=a/b/c/"_s}},
     u"http://example.org/videos/"_s},
    {{{u"SERVER_NAME"_s, u"example.org"_s},
      {u"SERVER_PORT"_s, u"8443"_s},
      {u"HTTPS"_s, u"on"_s},
      {u"SCRIPT_NAME"_s, u"/v/a\"b'c<d>e\\f&amp;g #1?/SCRIPT"_s},
      {u"REQUEST_URI"_s, u"/v/a%22b'c%3Cd%3Ee%5Cf&amp;g%20%231%3F/SCRIPT"_s}},
     u"https://example.org:8443/v/a%22b%27c%3Cd%3Ee%5Cf%26amp%3Bg%20%231%3F/"_s},
    {{{u"SERVER_NAME"_s, u"ex\"ample.org"_s},
      {u"SERVER_PORT"_s, u"443"_s},
      {u"HTTPS"_s, u"on"_s},
      {u"SCRIPT_NAME"_s, u"/v/<script>x(\"1\")\nnext/SCRIPT"_s},
      {u"REQUEST_URI"_s, u"/v/x/SCRIPT/</textarea>"_s}},
     u"https://ex\"ample.org/v/%3Cscript%3Ex%28%221%22%29%0Anext/"_s},
};

// Puts the real script path where the "SCRIPT" placeholder stands, in both SCRIPT_NAME and
// REQUEST_URI.
Values withScript(Values server, const QString &scriptPath)
{
    server[u"SCRIPT_NAME"_s].replace(u"SCRIPT"_s, scriptPath);
    server[u"REQUEST_URI"_s].replace(u"SCRIPT"_s, scriptPath);
    return server;
}

} // namespace

TEST_F(PhpScripts, EmbedScriptPrintsTheCodeAndPlayerAsPlainData)
{
    const QString name = snapshot->projectName;
    for (const Address &address : hostileAddresses) {
        for (const QString &code : hostileCodes) {
            SCOPED_TRACE("code " + code.toStdString() + " at " + address.page.toStdString());
            const PhpRun run = runPhp(script(u"js/index.php"_s), {{u"code"_s, code}},
                                      withScript(address.server, u"js/index.php"_s));
            ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
            EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
            EXPECT_FALSE(run.out.contains(u"</script"_s, Qt::CaseInsensitive));
            // The printed script always has exactly 10 newlines. Newlines and U+2028 in a code
            // must therefore be escaped inside its string literals rather than printed raw.
            EXPECT_EQ(run.out.count(u'\n'), 10);

            // The printed text is run as JavaScript. The global code must come back exactly equal
            // to the request value, which shows the value stayed inside its string literal.
            const QJsonObject result = runScript(run.out);
            EXPECT_EQ(result.value(u"code"_s).toString(), code);
            // toString returns the default "unset" if aff_id is missing or not a string. This
            // check therefore requires the script to set aff_id to an empty string.
            EXPECT_EQ(result.value(u"aff_id"_s).toString(u"unset"_s), QString());
            const QJsonArray writes = result.value(u"writes"_s).toArray();
            // Exactly 7 document.write calls. A value that split a write or added one would change
            // this count.
            ASSERT_EQ(writes.size(), 7);

            const std::optional<Tag> object = parseTag(writes[0].toString());
            ASSERT_TRUE(object);
            EXPECT_EQ(object->name, u"OBJECT");
            // Attribute names and their order must match exactly. A value that ended its attribute
            // early would add or lose names here.
            EXPECT_EQ(object->attributeNames,
                      (QStringList{u"classid"_s, u"codebase"_s, u"WIDTH"_s, u"HEIGHT"_s, u"id"_s}));
            EXPECT_EQ(object->values[u"codebase"_s],
                      snapshot->pluginInstallerUrl + u"#version=8,0,0,0"_s);
            EXPECT_EQ(object->values[u"HEIGHT"_s], u"530");
            EXPECT_EQ(object->values[u"id"_s], name);

            const std::optional<Tag> movie = parseTag(writes[1].toString());
            ASSERT_TRUE(movie);
            EXPECT_EQ(movie->attributeNames, (QStringList{u"NAME"_s, u"VALUE"_s}));
            expectMovieAddress(movie->values[u"VALUE"_s], address.page, name, code);

            EXPECT_EQ(writes[2].toString(), u"<PARAM NAME=\"quality\" VALUE=\"Medium\">");
            EXPECT_EQ(writes[3].toString(), u"<PARAM NAME=\"bgcolor\" VALUE=\"0a80ff\">");

            const std::optional<Tag> embed = parseTag(writes[4].toString());
            ASSERT_TRUE(embed);
            EXPECT_EQ(embed->attributeNames,
                      (QStringList{u"src"_s, u"quality"_s, u"bgcolor"_s, u"WIDTH"_s, u"HEIGHT"_s,
                                   u"NAME"_s, u"TYPE"_s, u"PLUGINSPAGE"_s}));
            expectMovieAddress(embed->values[u"src"_s], address.page, name, code);
            EXPECT_EQ(embed->values[u"NAME"_s], name);
            EXPECT_EQ(embed->values[u"PLUGINSPAGE"_s], snapshot->pluginDownloadPageUrl);
            // Checks the raw text, with two spaces before WIDTH, because parseTag accepts any
            // number of spaces.
            EXPECT_TRUE(writes[4].toString().contains(u"\"  WIDTH=\"640\" HEIGHT=\"530\""_s));

            EXPECT_EQ(writes[5].toString(), u"</EMBED>");
            EXPECT_EQ(writes[6].toString(), u"</OBJECT>");
        }
    }
}

TEST_F(PhpScripts, AddToSitePageShowsBothCodesAsTextToCopy)
{
    const QString name = snapshot->projectName;
    // The two text areas are written differently, one with quoted attributes and one without. The
    // test finds each by its exact opening text.
    const QString area1 = u"<textarea rows=\"3\" cols=\"70\">\n"_s;
    const QString area2 = u"<textarea rows=9 cols=70>\n"_s;
    for (const Address &address : hostileAddresses) {
        for (const QString &code : hostileCodes) {
            SCOPED_TRACE("code " + code.toStdString() + " at " + address.page.toStdString());
            const PhpRun run = runPhp(script(u"addtosite.php"_s), {{u"code"_s, code}},
                                      withScript(address.server, u"addtosite.php"_s));
            ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
            EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
            const QString &out = run.out;
            // No value opens or closes an element of its own.
            EXPECT_EQ(out.count(u"<textarea"_s), 2);
            EXPECT_EQ(out.count(u"</textarea>"_s), 2);
            EXPECT_FALSE(out.contains(u"<script"_s, Qt::CaseInsensitive));
            EXPECT_FALSE(out.contains(u"<h1>"_s));

            // Option 1: the script tag written with references, shown as text.
            const qsizetype first = out.indexOf(area1) + area1.size();
            const QString text1 = out.mid(first, out.indexOf(u"\n</textarea>"_s, first) - first);
            // The first text area shows markup as text, so every "<" in it must be written as a
            // reference.
            EXPECT_FALSE(text1.contains(u'<'));
            // The text area shows the markup with one level of references undone: that is
            // what a visitor copies, and it must hold its own references.
            const QString shown = htmlDecode(text1);
            ASSERT_TRUE(shown.endsWith(u"></script>"_s)) << shown.toStdString();
            // chopped(9) removes "</script>" and leaves the start tag ending in ">", which
            // parseTag requires.
            const std::optional<Tag> scriptTag = parseTag(shown.chopped(9));
            ASSERT_TRUE(scriptTag) << shown.toStdString();
            EXPECT_EQ(scriptTag->attributeNames, (QStringList{u"src"_s, u"type"_s}));
            const QString src = scriptTag->values[u"src"_s];
            const QString head = address.page + u"js/?code="_s;
            ASSERT_TRUE(src.startsWith(head)) << src.toStdString();
            // Everything after "js/?code=" must percent-decode back to the request value.
            EXPECT_EQ(QUrl::fromPercentEncoding(src.mid(head.size()).toLatin1()), code);

            // Option 2: the player markup, each value inside its attribute.
            const qsizetype second = out.indexOf(area2) + area2.size();
            const QString text2 =
                htmlDecode(out.mid(second, out.indexOf(u"\n</textarea>"_s, second) - second));
            // tagAt cuts at the first ">" after the decoded tag start. This works only because the
            // encoded values hold no raw ">", which parseTag also checks.
            const std::optional<Tag> object = parseTag(tagAt(text2, u"<OBJECT"_s));
            ASSERT_TRUE(object);
            EXPECT_EQ(object->values[u"id"_s], name);
            const std::optional<Tag> movie = parseTag(tagAt(text2, u"<PARAM NAME=\"movie\""_s));
            ASSERT_TRUE(movie);
            EXPECT_EQ(movie->attributeNames, (QStringList{u"NAME"_s, u"VALUE"_s}));
            expectMovieAddress(movie->values[u"VALUE"_s], address.page, name, code);
            const std::optional<Tag> embed = parseTag(tagAt(text2, u"<EMBED"_s));
            ASSERT_TRUE(embed);
            // All 8 embed attributes must be there. The names themselves are checked in the
            // embed-script test.
            EXPECT_EQ(embed->attributeNames.size(), 8);
            expectMovieAddress(embed->values[u"src"_s], address.page, name, code);
            EXPECT_EQ(embed->values[u"NAME"_s], name);
            EXPECT_TRUE(text2.endsWith(u"\n</EMBED>\n</OBJECT>"_s));
        }
    }
}

TEST_F(PhpScripts, TellAFriendCarriesTheAddressInItsHiddenInput)
{
    const QStringList addresses = {
        u"http://example.org/videos/demo.html"_s,
        QString(),
        u"http://example.org/?a=1&b=\"2\"&c='3'"_s,
        u"\"><script>alert(1)</script><input value=\""_s,
        u"line\nbreak &amp; <b>"_s,
    };
    for (const QString &address : addresses) {
        SCOPED_TRACE(address.toStdString());
        const PhpRun run = runPhp(script(u"tellafriend.php"_s), {{u"urltolink"_s, address}}, {});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(u"<script"_s));
        const std::optional<Tag> input = parseTag(tagAt(run.out, u"<input type=\"hidden\""_s));
        ASSERT_TRUE(input);
        EXPECT_EQ(input->attributeNames, (QStringList{u"type"_s, u"name"_s, u"value"_s}));
        // The decoded value must equal the input exactly, including quotes, line breaks and text
        // that is already a reference, such as "&amp;".
        EXPECT_EQ(input->values[u"value"_s], address);
        EXPECT_TRUE(run.out.endsWith(u"</form>\n</body>\n</html>"_s));
    }
    // Without the parameter the form still shows, with an empty address.
    const PhpRun run = runPhp(script(u"tellafriend.php"_s), {}, {});
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(u"name=\"urltolink\" value=\"\">"_s));
}

class TellScript : public PhpScripts
{
protected:
    void SetUp() override
    {
        // An ASSERT failing in the base SetUp only returns from that function, so HasFatalFailure
        // is checked before going on.
        PhpScripts::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(mailDir.isValid());
        outbox = mailDir.filePath(u"outbox"_s);
        sendmail = mailDir.filePath(u"sendmail"_s);
        // The default fake sendmail accepts every message. A test can call writeSendmail again to
        // make it refuse.
        writeSendmail(0);
    }

    // A stand-in for the server's sendmail: appends each message to the outbox.
    void writeSendmail(int exitCode)
    {
        QFile file(sendmail);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The shell program appends standard input to the outbox, then adds a "--END--" line, then
        // exits with the given code. A non-zero code makes PHP's mail() report failure.
        file.write(
            QStringLiteral("#!/bin/sh\ncat >> '%1'\nprintf '\\n--END--\\n' >> '%1'\nexit %2\n")
                .arg(outbox)
                .arg(exitCode)
                .toUtf8());
        file.close();
        // Without the owner's execute permission, PHP could not run the program as sendmail.
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }

    PhpRun tell(const QString &from, const QString &to, const Values &others = {})
    {
        // A complete, valid request. The others map is inserted after it, so its keys replace
        // these defaults.
        Values request = {{u"urltolink"_s, u"http://example.org/videos/demo.html"_s},
                          {u"tellername"_s, u"Ann"_s},
                          {u"telleremail"_s, from},
                          {u"receiveremail"_s, to},
                          {u"optionalmessage"_s, u"Have a look!"_s}};
        request.insert(others);
        return runPhp(script(u"tell.php"_s), request, {}, {u"sendmail_path="_s + sendmail});
    }

    QStringList messages() const
    {
        // Header lines may end in CR LF; the message text is compared by lines.
        QString all = QString::fromUtf8(readBytes(outbox));
        all.remove(u'\r');
        // Splitting on the end marker leaves an empty piece after the last message. That piece is
        // dropped, so an empty outbox gives an empty list.
        QStringList list = all.split(u"\n--END--\n"_s);
        list.removeAll(QString());
        for (QString &message : list) {
            // Trailing newlines are removed so the comparisons with endsWith do not depend on how
            // the message text ended.
            while (message.endsWith(u'\n'))
                message.chop(1);
        }
        return list;
    }

    QTemporaryDir mailDir;
    QString outbox;
    QString sendmail;
};

TEST_F(TellScript, SendsOneMessageToEachRecipient)
{
    const PhpRun run =
        tell(u"ann@example.org"_s, u"bob@example.org,cy@example.org,di@example.org"_s);
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_EQ(run.out, u"<h1>Successfully Sent!</h1>");
    const QStringList sent = messages();
    ASSERT_EQ(sent.size(), 3);
    const QStringList recipients = {u"bob@example.org"_s, u"cy@example.org"_s, u"di@example.org"_s};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Messages arrive in the order the recipients were listed, one "To:" address each.
        EXPECT_TRUE(sent[i].contains(u"To: "_s + recipients[i] + u'\n')) << sent[i].toStdString();
        EXPECT_TRUE(sent[i].contains(u"Subject: I hope you like it buddy!\n"_s));
        EXPECT_TRUE(sent[i].contains(u"From: ann@example.org\n"_s));
        // The body is separated from the headers by a blank line and holds the address to
        // recommend, then the optional message.
        EXPECT_TRUE(sent[i].endsWith(u"\n\nhttp://example.org/videos/demo.html\nHave a look!"_s))
            << sent[i].toStdString();
    }
}

TEST_F(TellScript, RefusesAddressesWithLineBreaks)
{
    const struct
    {
        QString from;
        QString to;
    } attempts[] = {
        {u"ann@example.org\r\nBcc: eve@example.org"_s, u"bob@example.org"_s},
        {u"ann@example.org\nBcc: eve@example.org"_s, u"bob@example.org"_s},
        {u"ann@example.org\r"_s, u"bob@example.org"_s},
        {u"ann@example.org"_s, u"bob@example.org,cy@example.org\nBcc: eve@example.org"_s},
        {u"ann@example.org"_s, u"bob@example.org\r\nCc: eve@example.org"_s},
    };
    for (const auto &attempt : attempts) {
        SCOPED_TRACE(attempt.from.toStdString() + " to " + attempt.to.toStdString());
        const PhpRun run = tell(attempt.from, attempt.to);
        EXPECT_EQ(run.out, u"<h1>Please check if mailing from this server is allowed!!!</h1>");
        // Nothing is sent even when the line break is only in a later recipient. The whole request
        // is therefore checked before the first message goes out.
        EXPECT_TRUE(messages().isEmpty());
    }
}

TEST_F(TellScript, ReportsAMailFunctionThatRefuses)
{
    writeSendmail(1);
    const PhpRun run = tell(u"ann@example.org"_s, u"bob@example.org"_s);
    // The addresses are valid, so the failure text here can only come from sendmail's exit code 1.
    EXPECT_EQ(run.out, u"<h1>Please check if mailing from this server is allowed!!!</h1>");
}

// n distinct addresses joined by commas.
QString recipientList(int n, const QString &separator = u","_s)
{
    QStringList list;
    for (int i = 1; i <= n; ++i)
        list << u"friend"_s + QString::number(i) + u"@example.org"_s;
    return list.join(separator);
}

TEST_F(TellScript, SendsToUpTo25RecipientsAroundBlanks)
{
    // Blanks around the sender and around each comma are trimmed, not refused.
    const PhpRun run = tell(u" ann@example.org "_s, recipientList(25, u" , "_s));
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_EQ(run.out, u"<h1>Successfully Sent!</h1>");
    const QStringList sent = messages();
    // 25 recipients is the largest list accepted. The next test shows that 26 is refused.
    ASSERT_EQ(sent.size(), 25);
    EXPECT_TRUE(sent[0].contains(u"To: friend1@example.org\n"_s)) << sent[0].toStdString();
    EXPECT_TRUE(sent[24].contains(u"To: friend25@example.org\n"_s));
    EXPECT_TRUE(sent[24].contains(u"From: ann@example.org\n"_s));
}

// Requests that must send nothing and answer with the failure text, not an error page.
TEST_F(TellScript, RefusesMalformedRequestsWithTheFailureText)
{
    // A single U+0000 character. It reaches PHP unchanged because runPhp passes every value
    // through base64.
    const QString nul = QString(QChar(0));
    const struct
    {
        const char *what;
        QString from;
        QString to;
        Values others;
    } attempts[] = {
        {"26 recipients", u"ann@example.org"_s, recipientList(26), {}},
        {"30 recipients", u"ann@example.org"_s, recipientList(30), {}},
        {"200 recipients", u"ann@example.org"_s, recipientList(200), {}},
        {"no recipient", u"ann@example.org"_s, QString(), {}},
        {"empty list item", u"ann@example.org"_s, u"bob@example.org,,cy@example.org"_s, {}},
        {"no sender", QString(), u"bob@example.org"_s, {}},
        {"sender with a name", u"Ann <ann@example.org>"_s, u"bob@example.org"_s, {}},
        {"two senders", u"ann@example.org, eve@example.org"_s, u"bob@example.org"_s, {}},
        {"sender not an address", u"ann"_s, u"bob@example.org"_s, {}},
        {"recipient with a name", u"ann@example.org"_s, u"Bob <bob@example.org>"_s, {}},
        {"recipient list by semicolons",
         u"ann@example.org"_s,
         u"bob@example.org;cy@example.org"_s,
         {}},
        {"NUL in the sender", u"ann@example.org"_s + nul, u"bob@example.org"_s, {}},
        {"NUL in a recipient", u"ann@example.org"_s, u"bob@example.org"_s + nul, {}},
        {"NUL in the message",
         u"ann@example.org"_s,
         u"bob@example.org"_s,
         {{u"optionalmessage"_s, u"Have"_s + nul + u"a look"_s}}},
        {"NUL in the address to recommend",
         u"ann@example.org"_s,
         u"bob@example.org"_s,
         {{u"urltolink"_s, u"http://example.org/"_s + nul}}},
        {"NUL in the name",
         u"ann@example.org"_s,
         u"bob@example.org"_s,
         {{u"tellername"_s, u"Ann"_s + nul}}},
    };
    for (const auto &attempt : attempts) {
        SCOPED_TRACE(attempt.what);
        const PhpRun run = tell(attempt.from, attempt.to, attempt.others);
        // A refusal still ends with exit code 0 and nothing on standard error, so the visitor sees
        // the failure text and not an error page.
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        EXPECT_EQ(run.out, u"<h1>Please check if mailing from this server is allowed!!!</h1>");
        EXPECT_TRUE(messages().isEmpty());
    }
}
