#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

#include <limits>

class AbstractComponent;
class GraphicsScene;

// Rebuilds diagram items from a version-10 body into a target scene: the body's root scene record
// stands for the target scene and every composite block brings its own inside. The body comes from
// files and from the clipboard of any program, so it is never trusted.
class KfdReader {
public:
    struct Result {
        unsigned short deviceType = 0;
        unsigned short frameWidth = 0;
        unsigned short frameHeight = 0;
        // The created items of the target scene, in creation order, not yet added to it; the
        // caller owns them.
        QVector<AbstractComponent*> items;
        QList<QByteArray> unknownBlocks;
        bool unknownDataSkipped = false;
    };

    // Throws `Kfd::ExceptionFileCorrupted` for a body that cannot be read; the target scene is then
    // left as it was and nothing is leaked.
    static Result read(QByteArray const& body, GraphicsScene* target);
    // The largest size a body may give an item along one axis: a comment's width or height, a
    // block's side of pins. Block widths, pin offsets and texts add far less than this again.
    static constexpr qint32 largestExtent = 1 << 22;
    // The farthest coordinate from the origin a body may give, on either side: int's end less
    // twice the largest extent, so that every item and its texts stay within int.
    static constexpr qint32 farthestCoordinate = std::numeric_limits<qint32>::max() - 2 * largestExtent;

    // The first non-empty composite block name of the body, empty when there is none.
    static QString readCompositeName(QByteArray const& body);
    // The device type of the body's header, 0 when there is none.
    static unsigned short readDeviceType(QByteArray const& body);
    // How many composite levels the body nests below its root scene: 0 without composites, 1 when
    // no composite holds another. Counts what the body gives up to where it cannot be read.
    static int readNestingDepth(QByteArray const& body);

private:
    class Impl;
};
