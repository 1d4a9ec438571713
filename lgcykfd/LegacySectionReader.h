/*
 * Walks a body strictly forward and turns its records into calls on a target, keeping no record
 * itself. The sheet size comes first, followed by elements with their pins, points, names and
 * wires, each section running to its own end marker; `readBlocks` is called afterwards by the
 * versions that have blocks. Nothing is looked up by position, so a record read with the wrong
 * length would shift whatever follows it. The target's type, the pin-count table and two callbacks
 * carry the differences between versions.
 */
#pragma once

#include "lgcykfd/BuilderData.h"
#include "lgcykfd/LegacyBodyStream.h"
#include "lgcykfd/LegacyKfdException.h"
#include "lgcykfd/PinCountTable.h"

#include <QList>
#include <QPointF>

namespace LegacyKfd {

// The sections that the body versions 2 to 8 share, read into a target: the collected diagram
// itself (version 8) or the adapter of the body's version. Where the versions differ, the reader
// of a version passes what its version does.
template <class Target>
class LegacySectionReader {
public:
    // The stream, the target and the table are kept by reference and must outlive the reader.
    // Building `_stream` also sets the byte order of the caller's stream.
    LegacySectionReader(QDataStream& stream, Target& target, PinCountTable const& pinCounts)
        : _stream(stream)
        , _target(target)
        , _pinCounts(pinCounts)
    {
    }

    // For what a version stores after the shared sections. It continues at the reader's position,
    // as version 5 does for its closing number.
    LegacyBodyStream& stream() { return _stream; }

    // The sheet size, then the element, points, names and wires sections.
    // `onSettings(flag, deviceType)` takes the settings record; `onConstant(element, pin, databaseId,
    // value)` a constant pin record with the database id as stored.
    template <class OnSettings, class OnConstant>
    void readSheetToWires(OnSettings onSettings, OnConstant onConstant)
    {
        quint16 const width = _stream.readUInt16();
        quint16 const height = _stream.readUInt16();
        _target.reset(width, height);
        readElements(onSettings, onConstant);
        readPoints();
        readNames();
        readWires();
    }

    // The block section up to its size 0: comments, with `HeaderValues` the header values too, and
    // every other block skipped and marked as unknown data.
    template <bool HeaderValues>
    void readBlocks()
    {
        for (;;) {
            qint32 const size = _stream.readInt32();
            // The closing 0 stands alone, with no tag after it, so the test has to come before the
            // tag is read.
            if (size == 0)
                return;
            qint32 const tag = _stream.readInt32();
            // A comment block is measured by its fields, not by its size: the next block is read
            // from where `readComment` stops.
            if (tag == 1) {
                _target.addComment(readComment());
                continue;
            }
            // Without `HeaderValues` a block with tag 2 goes the way of an unknown one: skipped by
            // its size and marked.
            if constexpr (HeaderValues) {
                if (tag == 2) {
                    qint32 const value1 = _stream.readInt32();
                    qint32 const value2 = _stream.readInt32();
                    // This number and the text after it are read to stay in step and then dropped.
                    _stream.readInt32();
                    _stream.readString();
                    _target.setHeaderValues(value1, value2);
                    continue;
                }
            }
            // The size counts the tag; a smaller one was never written.
            if (size < 4)
                throw ExceptionMalformedBody();
            // The tag has already been consumed: a size of 12 leaves 8 bytes to skip, and a size
            // of 4 leaves none.
            _stream.skip(size - 4);
            _target.markUnknownData();
        }
    }

private:
    template <class OnSettings, class OnConstant>
    void readElements(OnSettings onSettings, OnConstant onConstant)
    {
        for (;;) {
            // The id precedes the type even in the end marker, which therefore takes four bytes:
            // an ignored id, then 0xFFFF.
            quint16 const id = _stream.readUInt16();
            quint16 const type = _stream.readUInt16();
            if (type == 0xFFFF)
                return;
            if (type == 0xFFFE) {
                readSettings(onSettings);
                continue;
            }
            // Looked up before the element is announced, so an unknown type throws without leaving
            // a half-read element in the target.
            int const pins = _pinCounts.pinCount(type);
            double const x = _stream.readDouble();
            double const y = _stream.readDouble();
            // The element comes before its pins, whose calls refer to it by id.
            _target.addElement(id, type, x, y);
            for (int pin = 0; pin < pins; ++pin)
                readPin(id, pin, onConstant);
        }
    }

    template <class OnSettings>
    void readSettings(OnSettings onSettings)
    {
        // The record has a fixed length of 36 bytes after its id and type: two 8-byte fields,
        // three 2-byte fields and seven more of 2 bytes. All must be consumed, though two values
        // are used.
        _stream.readInt64();
        _stream.readInt64();
        quint16 const flag = _stream.readUInt16();
        _stream.readUInt16();
        quint16 const deviceType = _stream.readUInt16();
        for (int ignored = 0; ignored < 7; ++ignored)
            _stream.readUInt16();
        onSettings(flag, deviceType);
    }

    template <class OnConstant>
    void readPin(quint16 element, int pin, OnConstant onConstant)
    {
        quint16 const kind = _stream.readUInt16();
        // The kinds 0, 1 and 2 are each followed by eight bytes, laid out differently. Any other
        // kind is taken to have nothing after it and makes no call on the target.
        if (kind == 0) {
            quint16 const bits = _stream.readUInt16();
            quint16 const point = _stream.readUInt16();
            _stream.readInt32();
            // Bit 0x4000 is the inversion and the low ten bits are the link bits: 0x4005 gives an
            // inverted pin with link bits 5.
            _target.connectPin(element, pin, (bits & 0x4000) != 0, bits & 0x3FF, point);
        } else if (kind == 1) {
            _stream.readUInt16();
            qint32 const databaseId = _stream.readInt32();
            quint16 const value = _stream.readUInt16();
            onConstant(element, pin, databaseId, value);
        } else if (kind == 2) {
            quint16 const bits = _stream.readUInt16();
            qint32 const databaseId = _stream.readInt32();
            _stream.readUInt16();
            // Here the low twelve bits are the address: 0x4123 gives address 0x123, inverted.
            _target.setPinAddress(element, pin, bits & 0xFFF, databaseId, (bits & 0x4000) != 0);
        }
    }

    void readPoints()
    {
        for (;;) {
            quint16 const id = _stream.readUInt16();
            // The end marker takes the place of an id and has no coordinates after it, so 0xFFFF
            // cannot be the id of a point. The names section ends the same way.
            if (id == 0xFFFF)
                return;
            double const x = _stream.readDouble();
            double const y = _stream.readDouble();
            _target.setPoint(id, x, y);
        }
    }

    void readNames()
    {
        for (;;) {
            quint16 const id = _stream.readUInt16();
            if (id == 0xFFFF)
                return;
            _target.setName(id, _stream.readString());
        }
    }

    void readWires()
    {
        for (;;) {
            quint16 const kind = _stream.readUInt16();
            if (kind == 0xFFFF)
                return;
            double const x = _stream.readDouble();
            double const y = _stream.readDouble();
            quint16 const nameId = _stream.readUInt16();
            QList<unsigned short> points;
            // The count is read once, as the loop starts; 0 leaves the list empty. With a count
            // larger than the body holds, the checked read throws at the end of the data.
            for (quint16 count = _stream.readUInt16(); count > 0; --count)
                points.append(_stream.readUInt16());
            QList<QPointF> labelOffsets;
            for (quint16 count = _stream.readUInt16(); count > 0; --count) {
                double const dx = _stream.readDouble();
                double const dy = _stream.readDouble();
                labelOffsets.append(QPointF(dx, dy));
            }
            // Kind 2 is a vertical wire; every other kind except the end marker is passed on as
            // not vertical.
            _target.addWire(kind == 2, x, y, nameId, points, labelOffsets);
        }
    }

    BuilderData::Comment readComment()
    {
        // The fields are filled in the order they are stored, so these statements cannot be
        // rearranged.
        BuilderData::Comment comment;
        comment.x = _stream.readDouble();
        comment.y = _stream.readDouble();
        comment.width = _stream.readInt32();
        comment.height = _stream.readInt32();
        comment.text = _stream.readString();
        comment.fontFamily = _stream.readString();
        comment.fontSize = _stream.readInt32();
        comment.textColour = _stream.readInt32();
        comment.frameLineColour = _stream.readInt32();
        comment.backgroundColour = _stream.readInt32();
        comment.frameLineEnabled = _stream.readInt8() != 0;
        comment.backgroundEnabled = _stream.readInt8() != 0;
        // Read in a statement of its own because C++ does not fix which operand of `|` is
        // evaluated first. The horizontal byte is stored before the vertical one, and a single
        // expression could swap them.
        int const horizontal = horizontalAlignment(_stream.readUInt8());
        comment.alignment = horizontal | verticalAlignment(_stream.readUInt8());
        return comment;
    }

    static int horizontalAlignment(quint8 index)
    {
        // Index 1 gives the centre; 3 and above fall back to left instead of reading past the
        // array.
        static int const alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        return index < 3 ? alignments[index] : Qt::AlignLeft;
    }
    static int verticalAlignment(quint8 index)
    {
        static int const alignments[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
        return index < 3 ? alignments[index] : Qt::AlignTop;
    }

    LegacyBodyStream _stream;
    Target& _target;
    PinCountTable const& _pinCounts;
};

} // namespace LegacyKfd
