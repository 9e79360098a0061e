#pragma once

#include <QString>

struct ProjectSnapshot;

// The four PHP files that embed and share the movie. Each text has no line feed after
// its last line. Values fixed at save time (project name, size, quality, colour, plug-in
// addresses) are escaped for the place they stand in; the request values (`code`, the
// page address, `urltolink`) are escaped by the scripts themselves at request time.
namespace PhpScripts {

// js/index.php: prints the script statements that write the player into a page.
QString embedScript(const ProjectSnapshot &snapshot);
// addtosite.php: the page offering the two embedding codes.
QString addToSitePage(const ProjectSnapshot &snapshot);
// tellafriend.php: the form that posts to tell.php.
QString tellAFriendPage();
// tell.php: mails the recommended address to every recipient of a comma list of up to 25,
// when the sender and each recipient is one plain address and no field holds a NUL.
QString tellScript();

} // namespace PhpScripts
