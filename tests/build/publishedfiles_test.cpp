// The files of a save, byte for byte, for a snapshot whose values need escaping.
#include "build/projectsave.h"
#include "model/brmproject.h"
#include "savefixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Saves the tricky snapshot unchanged, name included, so every value that needs escaping reaches
// the compared files.
class PublishedFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        snapshot = trickySnapshot(dir.path());
    }

    // No notifier is passed. Each test asserts success before it reads any file.
    bool save() { return saveThisProject(&project, snapshot, listener); }

    QByteArray file(const QString &name) const
    {
        // Files live at projects/name/file, with the project name used as it is for the folder.
        return readBytes(dir.path() + u'/' + snapshot.projectName + u'/' + name);
    }

    QTemporaryDir dir;
    ProjectSnapshot snapshot;
    BRMProject project{{}, {}, {}, {}, {}, {}};
    RecordingListener listener;
};

// Written from the line list of the player configuration.
const QByteArray expectedPlayerConfig =
    "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n"
    "<player>\n"
    "<color1>#0a80ff</color1>\n"
    "<color2>#ffffff</color2>\n"
    "<color3>#00000a</color3>\n"
    "<readymovieline>no</readymovieline>\n"
    "<tellafriend>yes</tellafriend>\n"
    "<addtosite>yes</addtosite>\n"
    "<textad>no</textad>\n"
    "<textadtext>Buy &lt;b&gt;now&lt;/b&gt; &amp; \"save\" \xe2\x82\xac"
    "5</textadtext>\n"
    "<textadurl>http://ads.example/go?a=1&amp;b=2&amp;id={affid}</textadurl>\n"
    "<addtositeaffid>aff\"7&amp;x</addtositeaffid>\n"
    "<totaltime>16</totaltime>\n"
    "</player>";

// ISO-8859-1: the e acute is one byte, the omega a character reference. In the movie
// address the name is a percent-encoded path segment (UTF-8) and the affiliate id a
// percent-encoded query value.
#define NAME "Tom &amp; Jerry's Caf\xe9 &#937;"
// The static page gives the stored affiliate id as acode and leaves uploadurl empty. Inside the
// HTML attribute the name keeps its apostrophe and shows & as &amp;. Worked: the raw id aff"7&x
// percent-encodes to aff%227%26x.
#define MOVIE                                                                                      \
    "Tom%20&amp;%20Jerry's%20Caf%C3%A9%20%CE%A9.swf?video=data.swf&acode=aff%227%26x&uploadurl="
// OBJECT and EMBED both carry 640 by 530, the height being the movie height plus 50 as in the
// plain-values test. bgcolor is color1 without its #. The two spaces before WIDTH belong to the
// format and are compared exactly.
const QByteArray expectedHtmlPage =
    "<HTML>\n"
    "<HEAD>\n"
    "<meta http-equiv=Content-Type content=\"text/html; charset=ISO-8859-1\">\n"
    "<TITLE>" NAME "</TITLE>\n"
    "</HEAD>\n"
    "<BODY bgcolor=\"white\"><CENTER>\n"
    "<!-- URL's used in the movie-->\n"
    "<!-- text used in the movie-->\n"
    "<OBJECT classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" "
    "codebase=\"http://plugins.example/pub/shockwave/cabs/flash/swflash.cab#version=8,0,0,0\" "
    "WIDTH=\"640\" HEIGHT=\"530\" id=\"" NAME "\">\n"
    "<PARAM NAME=\"movie\" VALUE=\"" MOVIE "\">\n"
    "<PARAM NAME=\"quality\" VALUE=\"Medium\">\n"
    "<PARAM NAME=\"bgcolor\" VALUE=\"0a80ff\">\n"
    "<EMBED src=\"" MOVIE "\" quality=\"Medium\" "
    "bgcolor=\"0a80ff\"  WIDTH=\"640\" HEIGHT=\"530\" NAME=\"" NAME "\" "
    "TYPE=\"application/x-shockwave-flash\" "
    "PLUGINSPAGE=\"http://plugins.example/go/getflashplayer?x=1&amp;y=2\">\n"
    "</EMBED>\n"
    "</OBJECT>\n"
    "</CENTER></BODY>\n"
    "</HTML>";
#undef MOVIE
#undef NAME

// The project name stands in a PHP single-quoted string that prints a JavaScript
// single-quoted string of markup: "&" as a reference, the apostrophe as \' for the
// script and that again as \\\' for PHP; in the movie address it is a percent-encoded
// path segment first. The file is UTF-8 (the system's set here).
const QByteArray expectedEmbedScript = R"php(<?php
$code = (isset($_REQUEST['code']) && is_string($_REQUEST['code'])) ? $_REQUEST['code'] : '';
$cururl = substr(curPageURL(), 0, strrpos(substr(curPageURL(), 0, strrpos(curPageURL(), '/')), '/') + 1);
echo 'if (typeof(window[\'aff_id\']) == \'undefined\')';
echo "\n";
echo 'aff_id = "";';
echo "\n";
echo 'var code = "' . substr(json_encode((string)$code, JSON_HEX_TAG | JSON_UNESCAPED_SLASHES | JSON_INVALID_UTF8_SUBSTITUTE), 1, -1) . '";';
echo "\n";
function curPageURL() {
$isHTTPS = (isset($_SERVER["HTTPS"]) && $_SERVER["HTTPS"] == "on");
$port = (isset($_SERVER["SERVER_PORT"]) && ((!$isHTTPS && $_SERVER["SERVER_PORT"] != "80") || ($isHTTPS && $_SERVER["SERVER_PORT"] != "443")));
$port = ($port) ? ':'.$_SERVER["SERVER_PORT"] : '';
$url = ($isHTTPS ? 'https://' : 'http://').$_SERVER["SERVER_NAME"].$port.implode('/', array_map('rawurlencode', explode('/', $_SERVER["SCRIPT_NAME"])));
return $url;
}
echo 'document.write(\'<OBJECT classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000" codebase="http://plugins.example/pub/shockwave/cabs/flash/swflash.cab#version=8,0,0,0" WIDTH="640" HEIGHT="530" id="Tom &amp; Jerry\\\'s Café Ω">\');';
echo "\n";
echo 'document.write(\'<PARAM NAME="movie" VALUE="' . substr(json_encode(htmlspecialchars($cururl, ENT_QUOTES | ENT_SUBSTITUTE), JSON_UNESCAPED_SLASHES), 1, -1) . 'Tom%20&amp;%20Jerry\\\'s%20Caf%C3%A9%20%CE%A9.swf?video=data.swf&uploadurl=' . substr(json_encode(htmlspecialchars($cururl, ENT_QUOTES | ENT_SUBSTITUTE), JSON_UNESCAPED_SLASHES), 1, -1) . '&acode=' . rawurlencode((string)$code) . '">\');';
echo "\n";
echo 'document.write(\'<PARAM NAME="quality" VALUE="Medium">\');';
echo "\n";
echo 'document.write(\'<PARAM NAME="bgcolor" VALUE="0a80ff">\');';
echo "\n";
echo 'document.write(\'<EMBED src="' . substr(json_encode(htmlspecialchars($cururl, ENT_QUOTES | ENT_SUBSTITUTE), JSON_UNESCAPED_SLASHES), 1, -1) . 'Tom%20&amp;%20Jerry\\\'s%20Caf%C3%A9%20%CE%A9.swf?video=data.swf&uploadurl=' . substr(json_encode(htmlspecialchars($cururl, ENT_QUOTES | ENT_SUBSTITUTE), JSON_UNESCAPED_SLASHES), 1, -1) . '&acode=' . rawurlencode((string)$code) . '" quality="Medium" bgcolor="0a80ff"  WIDTH="640" HEIGHT="530" NAME="Tom &amp; Jerry\\\'s Café Ω" TYPE="application/x-shockwave-flash" PLUGINSPAGE="http://plugins.example/go/getflashplayer?x=1&amp;y=2">\');';
echo "\n";
echo 'document.write(\'</EMBED>\');';
echo "\n";
echo 'document.write(\'</OBJECT>\');';
echo "\n";
?>)php";

// Lines 1 to 22 and 24 to 44 of the add-to-site page; line 23 (the instruction block)
// is spliced in by each test. The markup to copy stands in text areas: its values are
// HTML-escaped for the copied markup and once more for the text area.
const QByteArray addToSiteHead = R"php(<?php
$code = (isset($_REQUEST['code']) && is_string($_REQUEST['code'])) ? $_REQUEST['code'] : '';
$cururl = substr(curPageURL(), 0, strrpos(curPageURL(), '/') + 1);
echo "\n";
function curPageURL() {
$isHTTPS = (isset($_SERVER["HTTPS"]) && $_SERVER["HTTPS"] == "on");
$port = (isset($_SERVER["SERVER_PORT"]) && ((!$isHTTPS && $_SERVER["SERVER_PORT"] != "80") || ($isHTTPS && $_SERVER["SERVER_PORT"] != "443")));
$port = ($port) ? ':'.$_SERVER["SERVER_PORT"] : '';
$url = ($isHTTPS ? 'https://' : 'http://').$_SERVER["SERVER_NAME"].$port.implode('/', array_map('rawurlencode', explode('/', $_SERVER["SCRIPT_NAME"])));
return $url;
}
?>
<html>
<head>
<title>
Add This Video To Your Site!
</title>
</head>
<body>
<form>
Just copy and paste either of the video codes below to any web page where you would like to see this video play.
<br>
)php";

const QByteArray addToSiteTail =
    R"php(<b>Video Code Option 1</b> - This is the preferred method, but utilizes javascript, which is not compatible with some web sites:
<br>
<textarea rows="3" cols="70">
&lt;script src="<?php echo htmlspecialchars(htmlspecialchars($cururl, ENT_QUOTES | ENT_SUBSTITUTE), ENT_QUOTES); ?>js/?code=<?php echo rawurlencode((string)$code); ?>" type="text/javascript"&gt;&lt;/script&gt;
</textarea>
<br>
<b>Video Code Option 2</b> - This non-javascript option will work in most cases where javascript can not be used. Examples: eBay, MySpace, many blogs and forums, etc.:
<br>
<textarea rows=9 cols=70>
<OBJECT classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000" codebase="http://plugins.example/pub/shockwave/cabs/flash/swflash.cab#version=8,0,0,0" WIDTH="640" HEIGHT="530" id="Tom &amp;amp; Jerry's Café Ω">
<PARAM NAME="movie" VALUE="<?php echo htmlspecialchars(htmlspecialchars($cururl, ENT_QUOTES | ENT_SUBSTITUTE), ENT_QUOTES); ?>Tom%20&amp;amp;%20Jerry's%20Caf%C3%A9%20%CE%A9.swf?video=data.swf&uploadurl=<?php echo htmlspecialchars(htmlspecialchars($cururl, ENT_QUOTES | ENT_SUBSTITUTE), ENT_QUOTES); ?>&acode=<?php echo rawurlencode((string)$code); ?>">
<PARAM NAME="quality" VALUE="Medium">
<PARAM NAME="bgcolor" VALUE="0a80ff">
<EMBED src="<?php echo htmlspecialchars(htmlspecialchars($cururl, ENT_QUOTES | ENT_SUBSTITUTE), ENT_QUOTES); ?>Tom%20&amp;amp;%20Jerry's%20Caf%C3%A9%20%CE%A9.swf?video=data.swf&uploadurl=<?php echo htmlspecialchars(htmlspecialchars($cururl, ENT_QUOTES | ENT_SUBSTITUTE), ENT_QUOTES); ?>&acode=<?php echo rawurlencode((string)$code); ?>" quality="Medium" bgcolor="0a80ff"  WIDTH="640" HEIGHT="530" NAME="Tom &amp;amp; Jerry's Café Ω" TYPE="application/x-shockwave-flash" PLUGINSPAGE="http://plugins.example/go/getflashplayer?x=1&amp;amp;y=2">
</EMBED>
</OBJECT>
</textarea>
<br>
<center>That's all there is to it!</center>
</body>
</html>)php";

// Carries none of the snapshot's values. The only dynamic part is urltolink, echoed back escaped
// into a hidden field, and the form posts to tell.php beside it.
const QByteArray expectedTellAFriend = R"php(<html>
<head>
<title>
Tell A Friend About this Video!
</title>
</head>
<body>
<form method="post" action="tell.php">
<input type="hidden" name="urltolink" value="<?php echo htmlspecialchars((isset($_REQUEST['urltolink']) && is_string($_REQUEST['urltolink'])) ? $_REQUEST['urltolink'] : '', ENT_QUOTES | ENT_SUBSTITUTE); ?>">
<table>
<tr>
<td>
Your Name
<br>
<input type="text" name="tellername" size="66">
</input>
<br>
Your E-Mail Address
<br>
<small>
for return address purposes
</small>
<br>
<input type="text" name="telleremail" size="66">
</input>
<br>
E-Mail Addresses of Recipients
<br>
<small>
You can enter up to 25 email
<br>
addresses, separated by commas
</small>
<br>
<textarea rows="3" cols="50" name="receiveremail">
</textarea>
<br>
Include a personalised message
<br>
<textarea rows="5" cols="50" name="optionalmessage">
Hey, I just stumbled upon a really nice video, and I thought you could be interested!
</textarea>
</td>
<td>
<input type="submit" value="Tell Them!">
<br>
<br>
<input type="reset" value="Clear Fields">
<br>
</td>
</tr>
</table>
</form>
</body>
</html>)php";

// The project file in the system's character set (UTF-8 here).
QByteArray expectedProjectFile(const QString &projectsFolder)
{
    // Text settings shared by both slides. The slides differ only in duration, 5 and 7, and in
    // transition speed.
    const QByteArray slideTail = "<text>Hello</text>\n"
                                 "<texttransition>Typewriter</texttransition>\n"
                                 "<textposition>Middle</textposition>\n"
                                 "<textfont>DejaVuSans</textfont>\n"
                                 "<textstyle>Bold</textstyle>\n"
                                 "<textcolor>0xff0000</textcolor>\n"
                                 "<textsize>30</textsize>\n";
    // & is escaped while the apostrophe and quotes stay raw, and addtositetext stays raw inside
    // CDATA. The colours lack the # that playerConfig.xml gives them, and projectdir is the folder
    // passed in, so the expectation follows the temporary path.
    return "<project>\n"
           "<name>Tom &amp; Jerry's Caf\xc3\xa9 \xce\xa9</name>\n"
           "<projectdir>" +
           projectsFolder.toUtf8() +
           "</projectdir>\n"
           "<size>640x480</size>\n"
           "<mp31>none</mp31>\n"
           "<mp32>/music/b.mp3</mp32>\n"
           "<quality>Medium</quality>\n"
           "<movieline>none</movieline>\n"
           "<addtosite>yes</addtosite>\n"
           "<addtositetext><![CDATA[Paste <i>your</i> code\nbelow & enjoy]]></addtositetext>\n"
           "<addtositeaffid>aff\"7&amp;x</addtositeaffid>\n"
           "<textad>no</textad>\n"
           "<textadembed>true</textadembed>\n"
           "<textadtext>Buy &lt;b&gt;now&lt;/b&gt; &amp; \"save\" \xe2\x82\xac"
           "5</textadtext>\n"
           "<textadurl>http://ads.example/go?a=1&amp;b=2&amp;id={affid}</textadurl>\n"
           "<tellafriend>yes</tellafriend>\n"
           "<color1>0a80ff</color1>\n"
           "<color2>ffffff</color2>\n"
           "<color3>00000a</color3>\n"
           "<slides>\n"
           "<slide>\n"
           "<image>/pictures/a.jpg</image>\n"
           "<duration>5</duration>\n"
           "<transition>Zoom In</transition>\n" +
           slideTail +
           "<transitionspeed>Fast</transitionspeed>\n"
           "<textspeed>Very Slow</textspeed>\n"
           "</slide>\n"
           "<slide>\n"
           "<image>/pictures/a.jpg</image>\n"
           "<duration>7</duration>\n"
           "<transition>Zoom In</transition>\n" +
           slideTail +
           "<transitionspeed>Slow</transitionspeed>\n"
           "<textspeed>Very Slow</textspeed>\n"
           "</slide>\n"
           "</slides>\n"
           "</project>";
}

} // namespace

// The file name keeps the project name's ampersand, apostrophe and non-ASCII letters unchanged.
TEST_F(PublishedFiles, ProjectFileNamedAfterTheProject)
{
    ASSERT_TRUE(save());
    EXPECT_EQ(file(snapshot.projectName + u".brp"), expectedProjectFile(dir.path()));
}

// UTF-8 even though the HTML page is ISO-8859-1, with colours prefixed by # and the text ad's
// markup and & turned into references.
TEST_F(PublishedFiles, PlayerConfigurationIsUtf8WithEscapedValues)
{
    ASSERT_TRUE(save());
    EXPECT_EQ(file(QStringLiteral("playerConfig.xml")), expectedPlayerConfig);
}

TEST_F(PublishedFiles, HtmlPageIsLatin1WithReferences)
{
    ASSERT_TRUE(save());
    // Compared byte for byte, so both the charset and the references count.
    EXPECT_EQ(file(snapshot.projectName + u".html"), expectedHtmlPage);
}

TEST_F(PublishedFiles, EmbedScriptInTheJsFolder)
{
    ASSERT_TRUE(save());
    const QByteArray text = file(QStringLiteral("js/index.php"));
    EXPECT_EQ(text, expectedEmbedScript);
    // The script ends at ?> with no line feed after it, so 30 line feeds mean 31 lines. The count
    // fails on its own if a line is split or joined.
    EXPECT_EQ(text.count('\n'), 30);
}

TEST_F(PublishedFiles, AddToSiteWithEnabledInstructionsHasTheTextThenBr)
{
    ASSERT_TRUE(save());
    const QByteArray text = file(QStringLiteral("addtosite.php"));
    // The instruction text keeps its own line feed and gets <br> plus a line feed only at its end,
    // so the two text lines fill two page lines.
    EXPECT_EQ(text, addToSiteHead + "Paste <i>your</i> code\nbelow & enjoy<br>\n" + addToSiteTail);
}

TEST_F(PublishedFiles, AddToSiteWithDisabledInstructionsHasThreeBrLines)
{
    // The record's own flag decides, not the window's add-to-site switch.
    snapshot.addToSiteConfig.setEnabled(false);
    // Set to true on purpose, against the record's disabled flag.
    snapshot.playerCanBeAddedToSite = true;
    ASSERT_TRUE(save());
    const QByteArray text = file(QStringLiteral("addtosite.php"));
    EXPECT_EQ(text, addToSiteHead + "<br>\n<br>\n<br>\n" + addToSiteTail);
    // Three lines replace the single instruction line: 44 - 1 + 3 = 46 lines, and with no trailing
    // line feed that makes 45 line feeds.
    EXPECT_EQ(text.count('\n'), 45);
}

TEST_F(PublishedFiles, AddToSiteWithOneLineInstructionsHas44Lines)
{
    snapshot.addToSiteConfig.setText(QStringLiteral("Use affiliate id 7."));
    ASSERT_TRUE(save());
    const QByteArray text = file(QStringLiteral("addtosite.php"));
    EXPECT_EQ(text, addToSiteHead + "Use affiliate id 7.<br>\n" + addToSiteTail);
    // One line in place of the instruction line gives 44 lines and 43 line feeds.
    EXPECT_EQ(text.count('\n'), 43);
}

TEST_F(PublishedFiles, TellAFriendForm)
{
    ASSERT_TRUE(save());
    const QByteArray text = file(QStringLiteral("tellafriend.php"));
    EXPECT_EQ(text, expectedTellAFriend);
    // 55 lines, the last one, </html>, without a line feed.
    EXPECT_EQ(text.count('\n'), 54);
}

TEST_F(PublishedFiles, TellScriptIsOnePhpBlockWithoutTrailingLineFeed)
{
    ASSERT_TRUE(save());
    const QByteArray text = file(QStringLiteral("tell.php"));
    EXPECT_TRUE(text.startsWith("<?php\n"));
    EXPECT_TRUE(text.endsWith("\n?>"));
    // Exactly one ?> and it ends the file, so no text after the block reaches the output.
    EXPECT_EQ(text.count("?>"), 1);
}

TEST_F(PublishedFiles, DefaultPluginAddressesUseTheirKnownPaths)
{
    // A default-built snapshot, not the tricky one, so these are the built-in addresses. Only
    // their paths are checked.
    const ProjectSnapshot defaults;
    EXPECT_TRUE(defaults.pluginInstallerUrl.endsWith(u"/pub/shockwave/cabs/flash/swflash.cab"));
    EXPECT_TRUE(defaults.pluginDownloadPageUrl.endsWith(u"/go/getflashplayer"));
}

TEST_F(PublishedFiles, PlainValuesAreWrittenAsTheyAre)
{
    // Nothing to escape: the page carries the values unchanged, heights H + 50.
    snapshot.projectName = QStringLiteral("demo");
    // Letters, digits and underscores need no encoding, so the id shows as it is.
    snapshot.addToSiteConfig.setDefaultAffiliateID(QStringLiteral("put_your_affid_here"));
    // No query, so no &amp; appears in PLUGINSPAGE.
    snapshot.pluginDownloadPageUrl = QStringLiteral("http://plugins.example/go/getflashplayer");
    snapshot.qualityText = QStringLiteral("High");
    snapshot.movieWidth = 320;
    snapshot.movieHeight = 240;
    // With no slides the total time drops to 0, as the config check below expects.
    snapshot.slides.clear();
    ASSERT_TRUE(save());
    const QList<QByteArray> lines = file(QStringLiteral("demo.html")).split('\n');
    // 16 line feeds and none after </HTML> give 17 pieces. Index 9 is the movie PARAM and index 12
    // the EMBED line.
    ASSERT_EQ(lines.size(), 17);
    EXPECT_EQ(lines[3], "<TITLE>demo</TITLE>");
    EXPECT_EQ(lines[9], "<PARAM NAME=\"movie\" VALUE=\"demo.swf?video=data.swf&acode="
                        "put_your_affid_here&uploadurl=\">");
    EXPECT_EQ(lines[12],
              "<EMBED src=\"demo.swf?video=data.swf&acode=put_your_affid_here&uploadurl=\" "
              "quality=\"High\" bgcolor=\"0a80ff\"  WIDTH=\"320\" HEIGHT=\"290\" NAME=\"demo\" "
              "TYPE=\"application/x-shockwave-flash\" "
              "PLUGINSPAGE=\"http://plugins.example/go/getflashplayer\">");
    const QList<QByteArray> config = file(QStringLiteral("playerConfig.xml")).split('\n');
    // 14 lines: the XML declaration, <player>, 11 values and </player>, so index 12 is totaltime.
    ASSERT_EQ(config.size(), 14);
    EXPECT_EQ(config[12], "<totaltime>0</totaltime>");
}

TEST_F(PublishedFiles, AddToSiteTextNeverOpensAPhpBlock)
{
    // Every "<" that starts "<?" is printed by a block of the page's own, so the text
    // reaches the browser unchanged and PHP runs none of it.
    snapshot.addToSiteConfig.setText(QStringLiteral("A <?php echo 1; ?>\n<?= $x ?> <? b\n<<?"));
    ASSERT_TRUE(save());
    const QByteArray text = file(QStringLiteral("addtosite.php"));
    // Worked: "<<?" keeps its first "<" as text and replaces only the one before "?". A "?>" in
    // the text stays as it is, being plain text outside any block.
    EXPECT_EQ(text, addToSiteHead +
                        "A <?php echo '<'; ?>?php echo 1; ?>\n"
                        "<?php echo '<'; ?>?= $x ?> <?php echo '<'; ?>? b\n"
                        "<<?php echo '<'; ?>?<br>\n" +
                        addToSiteTail);
}

TEST_F(PublishedFiles, HtmlPageAddressesTheMovieWithEncodedValues)
{
    snapshot.projectName = QStringLiteral("Summer #1");
    // Every reserved character of the id is encoded and the space becomes %20, not +: id&x=1#2?+ 3
    // gives id%26x%3D1%232%3F%2B%203.
    snapshot.addToSiteConfig.setDefaultAffiliateID(QStringLiteral("id&x=1#2?+ 3"));
    ASSERT_TRUE(save());
    // The file name keeps the space and the #.
    const QList<QByteArray> lines = file(QStringLiteral("Summer #1.html")).split('\n');
    ASSERT_EQ(lines.size(), 17);
    // Title and NAME keep the raw #, while the movie address encodes it as %23 so it is not read
    // as a fragment.
    EXPECT_EQ(lines[3], "<TITLE>Summer #1</TITLE>");
    EXPECT_EQ(lines[9], "<PARAM NAME=\"movie\" VALUE=\"Summer%20%231.swf?video=data.swf&acode="
                        "id%26x%3D1%232%3F%2B%203&uploadurl=\">");
    EXPECT_TRUE(lines[12].startsWith("<EMBED src=\"Summer%20%231.swf?video=data.swf&acode="
                                     "id%26x%3D1%232%3F%2B%203&uploadurl=\" quality="));
    EXPECT_TRUE(lines[12].contains(" NAME=\"Summer #1\" "));
}
