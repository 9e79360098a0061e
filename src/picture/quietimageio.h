#pragma once

#include <QtGlobal>

namespace PictureDecoder {

// While an object of this class lives, the messages of Qt's picture readers (the logging
// category qt.gui.imageio, which carries libpng's warnings on a picture) from the thread that
// made it are dropped: the decode there names what is wrong with a picture itself. Messages of
// every other category, and of other threads, go on to the handler that was installed before
// the first object was made, untouched.
class QuietImageIo
{
public:
    QuietImageIo();
    ~QuietImageIo();

    Q_DISABLE_COPY_MOVE(QuietImageIo)
};

} // namespace PictureDecoder
