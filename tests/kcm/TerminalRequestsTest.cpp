/*
 * Compares the bytes that TerminalRequests builds for bus mode, filters and frames with
 * hand-written ones. Each expected list gives only the leading bytes; padded fills the rest with
 * zeros, so a stray byte in the tail or a wrong request length fails the comparison as well.
 */
#include "TerminalRequests.h"

#include <gtest/gtest.h>

#include <vector>

// The request bytes the controller reads, written out by hand.
namespace {

using Bytes = std::vector<int>;

Bytes requestBytes(TerminalRequests::Request const& request)
{
    return Bytes(request.begin(), request.end());
}

Bytes padded(Bytes head)
{
    // Extends a short head with zeros; a head longer than kRequestSize would be cut here without
    // notice.
    head.resize(TerminalRequests::kRequestSize, 0);
    return head;
}

TEST(TerminalRequests, BusModeRequests)
{
    // The mode goes out low byte first: 0x1460 with bit 13 (0x2000) added is 0x3460, sent as 0x60,
    // 0x34.
    EXPECT_EQ(requestBytes(TerminalRequests::busMode(1, false, 1, false)),
              padded({0xD5, 0, 1, 0x01, 0, 0, 0}));
    // LIN without auto-baud carries bit 13 in addition.
    EXPECT_EQ(requestBytes(TerminalRequests::busMode(0x1460, false, 0, true)),
              padded({0xD5, 4, 0, 0x60, 0x34, 0, 0}));
    EXPECT_EQ(requestBytes(TerminalRequests::busMode(0x1460, true, 1, true)),
              padded({0xD5, 4, 1, 0x60, 0x14, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    // Listen-only CAN: the option bit, no added mode bit.
    EXPECT_EQ(requestBytes(TerminalRequests::busMode(0x89, true, 1, false)),
              padded({0xD5, 0, 1, 0x89, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST(TerminalRequests, FilterRequests)
{
    EXPECT_EQ(requestBytes(TerminalRequests::clearFilters()),
              padded({0xD5, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0}));
    // The filter value 0x61ABCDEF is little-endian from byte 7; byte 11 tells adding (1) from
    // clearing (2).
    EXPECT_EQ(requestBytes(TerminalRequests::addFilter(3, 0x61ABCDEF)),
              padded({0xD5, 0, 1, 3, 0, 0, 0, 0xEF, 0xCD, 0xAB, 0x61, 1, 0}));
}

TEST(TerminalRequests, FrameRequests)
{
    Device::Frame empty;
    empty.id = 0x7FF;
    EXPECT_EQ(requestBytes(TerminalRequests::frame(empty)), padded({0xD1, 0xFF, 0x07, 0, 0, 0}));

    Device::Frame remote;
    remote.id = 0x123;
    remote.rtr = true;
    EXPECT_EQ(requestBytes(TerminalRequests::frame(remote)), padded({0xD1, 0x23, 0x01, 0, 0, 0x10}));

    Device::Frame extended;
    extended.id = 0x1FFFFFFF;
    extended.eff = true;
    extended.data = QByteArray::fromHex("0102");
    EXPECT_EQ(requestBytes(TerminalRequests::frame(extended)),
              padded({0xD1, 0xFF, 0xFF, 0xFF, 0x1F, 0x22, 0, 0x01, 0x02}));

    Device::Frame full;
    full.id = 1;
    // Ten bytes go in, but the length byte says 8 and the last two, 0x99 and 0x00, are dropped.
    full.data = QByteArray::fromHex("11223344556677889900");
    EXPECT_EQ(requestBytes(TerminalRequests::frame(full)),
              padded({0xD1, 1, 0, 0, 0, 8, 0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}));
}

} // namespace
