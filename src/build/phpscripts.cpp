#include "build/phpscripts.h"

#include "build/htmlpage.h"
#include "model/projectsnapshot.h"
#include "model/textforms.h"
#include "model/xmltext.h"

using namespace Qt::StringLiterals;

namespace PhpScripts {

namespace {

// The templates hold "{N}" placeholders for the values fixed at save time:
// {0} plug-in installer, {1} movie width, {2} player height, {3} project name,
// {4} quality, {5} movie background, {6} plug-in download page, {7} instruction block,
// {8} project name as a URL path segment.
//
// At request time, `code` is percent-encoded wherever it stands in a URL and JSON-encoded
// (with "<" and ">" as \u escapes, so "</script>" cannot appear) in the script string of
// `var code`; the page address is HTML-escaped and, where that markup stands in a script
// string, JSON-encoded as well. The page address comes from the script's own path, which
// the server hands over decoded (so each segment is percent-encoded here), never from the
// request address, whose query string may hold "/".
//
// The text areas of addtosite.php show markup to copy: what stands in them is escaped for
// the markup that is copied and once more for the text area, so the copied code carries
// its own references.

const QString embedScriptTemplate = QStringLiteral(R"php(<?php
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
echo 'document.write(\'<OBJECT classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000" codebase="{0}#version=8,0,0,0" WIDTH="{1}" HEIGHT="{2}" id="{3}">\');';
echo "\n";
echo 'document.write(\'<PARAM NAME="movie" VALUE="' . substr(json_encode(htmlspecialchars($cururl, ENT_QUOTES | ENT_SUBSTITUTE), JSON_UNESCAPED_SLASHES), 1, -1) . '{8}.swf?video=data.swf&uploadurl=' . substr(json_encode(htmlspecialchars($cururl, ENT_QUOTES | ENT_SUBSTITUTE), JSON_UNESCAPED_SLASHES), 1, -1) . '&acode=' . rawurlencode((string)$code) . '">\');';
echo "\n";
echo 'document.write(\'<PARAM NAME="quality" VALUE="{4}">\');';
echo "\n";
echo 'document.write(\'<PARAM NAME="bgcolor" VALUE="{5}">\');';
echo "\n";
echo 'document.write(\'<EMBED src="' . substr(json_encode(htmlspecialchars($cururl, ENT_QUOTES | ENT_SUBSTITUTE), JSON_UNESCAPED_SLASHES), 1, -1) . '{8}.swf?video=data.swf&uploadurl=' . substr(json_encode(htmlspecialchars($cururl, ENT_QUOTES | ENT_SUBSTITUTE), JSON_UNESCAPED_SLASHES), 1, -1) . '&acode=' . rawurlencode((string)$code) . '" quality="{4}" bgcolor="{5}"  WIDTH="{1}" HEIGHT="{2}" NAME="{3}" TYPE="application/x-shockwave-flash" PLUGINSPAGE="{6}">\');';
echo "\n";
echo 'document.write(\'</EMBED>\');';
echo "\n";
echo 'document.write(\'</OBJECT>\');';
echo "\n";
?>)php");

const QString addToSiteTemplate = QStringLiteral(R"php(<?php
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
{7}<br>
<b>Video Code Option 1</b> - This is the preferred method, but utilizes javascript, which is not compatible with some web sites:
<br>
<textarea rows="3" cols="70">
&lt;script src="<?php echo htmlspecialchars(htmlspecialchars($cururl, ENT_QUOTES | ENT_SUBSTITUTE), ENT_QUOTES); ?>js/?code=<?php echo rawurlencode((string)$code); ?>" type="text/javascript"&gt;&lt;/script&gt;
</textarea>
<br>
<b>Video Code Option 2</b> - This non-javascript option will work in most cases where javascript can not be used. Examples: eBay, MySpace, many blogs and forums, etc.:
<br>
<textarea rows=9 cols=70>
<OBJECT classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000" codebase="{0}#version=8,0,0,0" WIDTH="{1}" HEIGHT="{2}" id="{3}">
<PARAM NAME="movie" VALUE="<?php echo htmlspecialchars(htmlspecialchars($cururl, ENT_QUOTES | ENT_SUBSTITUTE), ENT_QUOTES); ?>{8}.swf?video=data.swf&uploadurl=<?php echo htmlspecialchars(htmlspecialchars($cururl, ENT_QUOTES | ENT_SUBSTITUTE), ENT_QUOTES); ?>&acode=<?php echo rawurlencode((string)$code); ?>">
<PARAM NAME="quality" VALUE="{4}">
<PARAM NAME="bgcolor" VALUE="{5}">
<EMBED src="<?php echo htmlspecialchars(htmlspecialchars($cururl, ENT_QUOTES | ENT_SUBSTITUTE), ENT_QUOTES); ?>{8}.swf?video=data.swf&uploadurl=<?php echo htmlspecialchars(htmlspecialchars($cururl, ENT_QUOTES | ENT_SUBSTITUTE), ENT_QUOTES); ?>&acode=<?php echo rawurlencode((string)$code); ?>" quality="{4}" bgcolor="{5}"  WIDTH="{1}" HEIGHT="{2}" NAME="{3}" TYPE="application/x-shockwave-flash" PLUGINSPAGE="{6}">
</EMBED>
</OBJECT>
</textarea>
<br>
<center>That's all there is to it!</center>
</body>
</html>)php");

const QString tellAFriendText = QStringLiteral(R"php(<html>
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
</html>)php");

const QString tellText = QStringLiteral(R"php(<?php
// Mails the recommended address to each recipient of the comma list.
function requestText($name) {
    return (isset($_REQUEST[$name]) && is_string($_REQUEST[$name])) ? $_REQUEST[$name] : '';
}
// One plain address and nothing else: no name, no list, no line break that would let the
// request add mail headers of its own.
function isAddress($text) {
    return strpbrk($text, "\r\n") === false && filter_var($text, FILTER_VALIDATE_EMAIL) !== false;
}
$urltolink = requestText('urltolink');
$tellername = requestText('tellername');
$telleremail = trim(requestText('telleremail'), " \t");
$receiveremail = requestText('receiveremail');
$optionalmessage = requestText('optionalmessage');
$recipients = explode(',', $receiveremail);
$subject = 'I hope you like it buddy!';
$message = $urltolink . "\n" . $optionalmessage;
$headers = 'From: ' . $telleremail;
// The form offers up to 25 recipients; more would make the page a relay for anyone's mail.
$sent = count($recipients) <= 25 && isAddress($telleremail)
    && strpos($urltolink . $tellername . $optionalmessage, "\0") === false;
foreach ($recipients as $i => $recipient) {
    $recipients[$i] = trim($recipient, " \t");
    if (!isAddress($recipients[$i])) {
        $sent = false;
    }
}
if ($sent) {
    foreach ($recipients as $recipient) {
        try {
            if (!mail($recipient, $subject, $message, $headers)) {
                $sent = false;
            }
        } catch (Throwable $e) {
            $sent = false;
        }
    }
}
if ($sent) {
    echo '<h1>Successfully Sent!</h1>';
} else {
    echo '<h1>Please check if mailing from this server is allowed!!!</h1>';
}
?>)php");

// For a value inside a PHP single-quoted string that prints a JavaScript single-quoted
// string of markup: escaped for the markup, then for the script string, then for PHP.
QString forPhpScriptMarkup(const QString &value)
{
    QString script;
    for (const QChar c : XmlText::escapeAttribute(value)) {
        switch (c.unicode()) {
        case u'\\':
            script += u"\\\\";
            break;
        case u'\'':
            script += u"\\'";
            break;
        case u'\n':
            script += u"\\n";
            break;
        case u'\r':
            script += u"\\r";
            break;
        case 0x2028:
            script += u"\\u2028";
            break;
        case 0x2029:
            script += u"\\u2029";
            break;
        default:
            script += c;
        }
    }
    QString php;
    for (const QChar c : std::as_const(script)) {
        if (c == u'\\' || c == u'\'')
            php += u'\\';
        php += c;
    }
    return php;
}

// PHP would run anything after "<?" in the text around its scripts (with short open tags
// "<?" alone opens a block). Each "<" of such a pair is printed by a block of our own, so
// the page still receives exactly the text; the "?" after "?>" keeps the line break that
// PHP would otherwise swallow.
QString outsidePhp(const QString &text)
{
    QString out = text;
    return out.replace(u"<?"_s, u"<?php echo '<'; ?>?"_s);
}

QString twiceEscaped(const QString &value)
{
    return XmlText::escapeAttribute(XmlText::escapeAttribute(value));
}

QString fill(const QString &tmpl, const ProjectSnapshot &snapshot,
             QString (*escape)(const QString &), const QString &instructionBlock = {})
{
    return TextForms::populate(tmpl, QVariantList{
                                         escape(snapshot.pluginInstallerUrl),
                                         QString::number(snapshot.movieWidth),
                                         QString::number(snapshot.movieHeight + 50),
                                         escape(snapshot.projectName),
                                         escape(snapshot.qualityText),
                                         TextForms::getColor(snapshot.skinConfig.getMovieBgColor()),
                                         escape(snapshot.pluginDownloadPageUrl),
                                         instructionBlock,
                                         escape(HtmlPage::urlPathSegment(snapshot.projectName)),
                                     });
}

} // namespace

QString embedScript(const ProjectSnapshot &snapshot)
{
    return fill(embedScriptTemplate, snapshot, forPhpScriptMarkup);
}

QString addToSitePage(const ProjectSnapshot &snapshot)
{
    // The add-to-site text may hold markup of the user's own: it stands unescaped, but
    // never as PHP code.
    const AddToSiteConfig &addToSite = snapshot.addToSiteConfig;
    const QString block =
        addToSite.isEnabled() ? outsidePhp(addToSite.getText()) : u"<br>\n<br>\n"_s;
    return fill(addToSiteTemplate, snapshot, twiceEscaped, block);
}

QString tellAFriendPage()
{
    return tellAFriendText;
}

QString tellScript()
{
    return tellText;
}

} // namespace PhpScripts
