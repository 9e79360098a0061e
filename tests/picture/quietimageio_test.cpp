#include "forgedpictures.h"
#include "picture/picturedecoder.h"
#include "picture/quietimageio.h"

#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace {

Q_LOGGING_CATEGORY(imageIo, "qt.gui.imageio")
Q_LOGGING_CATEGORY(other, "frameloom.test")

// Every message that reaches the handler installed before the first decode of the process.
std::mutex messagesMutex;
QStringList messages;

void capture(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    const std::lock_guard lock(messagesMutex);
    messages.append(QLatin1String(context.category ? context.category : "") + u": " + message);
}

QStringList takeMessages()
{
    const std::lock_guard lock(messagesMutex);
    return std::exchange(messages, {});
}

// The console's handler of a program that installed its own before any picture was decoded.
class CapturedConsole : public testing::Environment
{
public:
    void SetUp() override { qInstallMessageHandler(capture); }
};

const auto *const console = testing::AddGlobalTestEnvironment(new CapturedConsole);

// libpng warns of a picture that Qt's reader reads: a copy and a preview of it say nothing,
// where Qt's reader alone, outside a decode, passes the warning on.
TEST(QuietImageIo, DecodesKeepLibpngsWarningsOffTheConsole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("profile.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.write(ForgedPictures::pngWithBrokenProfile(800, 600)) > 0);
    file.close();

    takeMessages();
    for (const auto scaling : {PictureDecoder::Scaling::Smooth, PictureDecoder::Scaling::Fast}) {
        for (const QSize size : {QSize(640, 480), QSize(150, 112), QSize(1600, 1200)}) {
            const PictureDecoder::Result decoded = PictureDecoder::decode(
                path, [size](QSize) { return size; }, scaling);
            EXPECT_EQ(decoded.image.size(), size);
            EXPECT_EQ(decoded.problem.toStdString(), "");
        }
    }
    EXPECT_EQ(takeMessages(), QStringList());

    QImageReader reader(path);
    EXPECT_FALSE(reader.read().isNull());
    const QStringList outside = takeMessages();
    ASSERT_FALSE(outside.isEmpty());
    EXPECT_TRUE(outside.first().startsWith(QStringLiteral("qt.gui.imageio: libpng warning: ")))
        << outside.first().toStdString();
}

// Only the picture readers' messages of the thread that is quiet are dropped, and only while
// it is.
TEST(QuietImageIo, DropsOnlyThePictureReadersMessagesOfItsOwnThread)
{
    takeMessages();
    {
        const PictureDecoder::QuietImageIo quiet;
        {
            const PictureDecoder::QuietImageIo inner;
            qCWarning(imageIo, "inner");
        }
        qCWarning(imageIo, "quiet");
        qCWarning(other, "other category");
        std::thread([] { qCWarning(imageIo, "other thread"); }).join();
    }
    qCWarning(imageIo, "after");
    EXPECT_EQ(takeMessages(), QStringList({QStringLiteral("frameloom.test: other category"),
                                           QStringLiteral("qt.gui.imageio: other thread"),
                                           QStringLiteral("qt.gui.imageio: after")}));
}

} // namespace
