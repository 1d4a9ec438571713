#pragma once

#include "TestBytes.h"

#include <QByteArray>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <vector>

// Diagram bodies of the format versions 2 to 8, written field by field from their layout: the
// sheet size, the element section with its pin records, the points, names and wires sections,
// and what each version has after them (blocks, one int32, or nothing). Each section ends with
// the call that writes its end marker.
class LegacyBodyBuilder {
public:
    // Bits of the pin records.
    static constexpr std::uint16_t inverted = 0x4000;
    static constexpr std::uint16_t linked = 0x0001;

    LegacyBodyBuilder& sheet(std::uint16_t width, std::uint16_t height);
    LegacyBodyBuilder& settings(std::uint16_t deviceTypeFlag, std::uint16_t deviceType);
    LegacyBodyBuilder& element(std::uint16_t id, std::uint16_t type, double x, double y);
    LegacyBodyBuilder& pinJoint(std::uint16_t bits, std::uint16_t point);
    LegacyBodyBuilder& pinConstant(std::uint32_t databaseId, std::uint16_t value);
    LegacyBodyBuilder& pinAddress(std::uint16_t bits, std::int32_t databaseId);
    // A pin record of a kind that carries nothing.
    LegacyBodyBuilder& pinEmpty(std::uint16_t kind = 3);
    LegacyBodyBuilder& endElements();
    LegacyBodyBuilder& point(std::uint16_t id, double x, double y);
    LegacyBodyBuilder& endPoints();
    LegacyBodyBuilder& name(std::uint16_t id, QString const& text);
    LegacyBodyBuilder& endNames();
    LegacyBodyBuilder& wire(std::uint16_t kind, double x, double y, std::uint16_t nameId,
        std::vector<std::uint16_t> const& points, std::vector<QPointF> const& labelOffsets = {});
    LegacyBodyBuilder& endWires();

    struct Comment {
        double x, y;
        std::int32_t width, height;
        QString text, fontFamily;
        std::int32_t fontSize;
        std::uint32_t textColour, frameLineColour, backgroundColour;
        std::int8_t frameLineEnabled, backgroundEnabled;
        std::uint8_t horizontalIndex, verticalIndex;
    };
    LegacyBodyBuilder& commentBlock(Comment const& comment);
    LegacyBodyBuilder& headerValuesBlock(std::int32_t value1, std::int32_t value2);
    LegacyBodyBuilder& block(std::int32_t tag, QByteArray const& payload);
    LegacyBodyBuilder& endBlocks();
    // The one int32 after the wires section of version 5.
    LegacyBodyBuilder& tail(std::int32_t value);
    // Bytes as they stand, for fields that no writer produced.
    LegacyBodyBuilder& raw(QByteArray const& bytes);

    QByteArray const& bytes() const { return _body.bytes(); }

private:
    TestBytes _body;
};
