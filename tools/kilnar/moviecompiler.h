#pragma once

#include "description.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

// Turns a movie description into the bytes of an uncompressed SWF file, loading every import
// relative to the working directory. Throws CompileError naming the failing import or element.
class MovieCompiler final
{
public:
    static constexpr int swfVersion = 9;

    static QByteArray compile(const Description &description);

private:
    // What a description id stands for in the movie.
    struct Symbol
    {
        std::uint16_t characterId = 0;
        bool placeable = false;
        QString kind;
    };

    // Depths in use on one timeline, for places without an explicit depth.
    struct Timeline
    {
        int highestDepth = 0;
    };

    std::uint16_t nextCharacterId();
    void define(const Description::Asset &asset);
    void defineImportedClip(const Description::Asset &asset);
    void definePicture(std::uint16_t characterId, const QString &path, const QByteArray &bytes);
    void defineSprite(const Description::Asset &asset);
    void defineSound(const Description::Asset &asset);
    void defineFont(const Description::Asset &asset);
    void defineVideo(const Description::Asset &asset);
    void registerSymbol(const QString &id, const Symbol &symbol);
    void writeExports();
    QByteArray placeObject(const Description::Place &place, Timeline &timeline) const;

    static QByteArray readImport(const QString &path, const QString &what);

    QByteArray m_tags;
    int m_lastCharacterId = 0;
    QHash<QString, Symbol> m_symbols;
    // Font elements already defined, by id and import: slides sharing a font repeat it.
    QHash<QString, std::uint16_t> m_fonts;
    std::vector<std::pair<std::uint16_t, QString>> m_pendingExports;
};
