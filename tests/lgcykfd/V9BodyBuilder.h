#pragma once

#include "TestBytes.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// Version-9 bodies written field by field from the record layouts, for the golden bytes that the
// converter must produce. Every record is framed by its id and payload length; the sheet id is 1.
class V9BodyBuilder {
public:
    struct Pin {
        bool inverted;
        std::int32_t wire;
    };
    struct Label {
        std::int32_t x;
        std::int32_t y;
        QString text;
    };
    struct Comment {
        std::int32_t x, y, width, height, fontSize;
        std::uint32_t textColour, frameLineColour, backgroundColour;
        bool frameLineEnabled, backgroundEnabled;
        std::int8_t horizontalCode, verticalCode;
        QString text, fontFamily;
    };

    V9BodyBuilder& header(std::uint16_t deviceType, std::int32_t value1, std::int32_t value2);
    V9BodyBuilder& sheet(std::int32_t width, std::int32_t height);
    V9BodyBuilder& element(std::uint16_t type, std::uint16_t width, std::uint16_t id, std::int32_t x,
        std::int32_t y, std::vector<Pin> const& inputs, std::vector<Pin> const& outputs);
    V9BodyBuilder& constant(std::int32_t databaseId, std::uint16_t value, std::int32_t x, std::int32_t y,
        std::int32_t wire);
    V9BodyBuilder& inputAddress(std::int32_t databaseId, std::uint16_t address, std::int32_t x, std::int32_t y,
        std::int32_t wire);
    V9BodyBuilder& outputAddress(std::int32_t databaseId, std::uint16_t address, std::int32_t x, std::int32_t y,
        std::int32_t wire);
    V9BodyBuilder& horWire(std::int32_t id, std::int32_t y, std::vector<Label> const& labels = {});
    V9BodyBuilder& verWire(std::int32_t id, std::int32_t x, std::vector<Label> const& labels = {});
    V9BodyBuilder& comment(Comment const& comment);
    V9BodyBuilder& junction(std::int32_t horWire, std::int32_t verWire);
    // A record of any id with the payload as given: kept blocks, records of unknown ids, fields
    // the other records set to fixed values.
    V9BodyBuilder& raw(std::int32_t id, QByteArray const& payload);
    // The two 32-bit zeros that end the body, and the body.
    QByteArray end();

private:
    V9BodyBuilder& record(std::int32_t id, TestBytes const& payload);
    V9BodyBuilder& terminal(std::int32_t id, std::int32_t databaseId, std::uint16_t value, std::int32_t x,
        std::int32_t y, std::int32_t wire);
    V9BodyBuilder& wire(std::int32_t id, std::int32_t wireId, std::int32_t coordinate,
        std::vector<Label> const& labels);

    TestBytes _body;
};
