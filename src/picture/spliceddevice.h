#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <vector>

// Reads chosen ranges of another device, and bytes of our own between them, as one read-only
// device: a damaged picture file handed to a decoder without the parts it cannot hold, or
// with what it lacks filled in.
class SplicedDevice final : public QIODevice
{
public:
    // A range of the underlying device; or, when bytes is not empty, those bytes instead; or,
    // when offset is zeros, length zero bytes.
    struct Piece
    {
        qint64 offset = 0;
        qint64 length = 0;
        QByteArray bytes;
    };
    static constexpr qint64 zeros = -1;

    // Opens itself for reading. file must stay open and outlive this device, whose reads move
    // the file's position freely; reads that follow on read on without a seek.
    SplicedDevice(QIODevice *file, const QList<Piece> &pieces);

    bool isSequential() const override { return false; }
    qint64 size() const override { return total; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice *file;
    QList<Piece> pieces;
    // Where each piece starts in this device, so a read finds its piece at once.
    std::vector<qint64> starts;
    qint64 total = 0;
};
