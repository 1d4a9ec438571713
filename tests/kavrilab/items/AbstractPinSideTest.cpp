/*
 * Checks how a pin side works out its hash and the places of its pins. Stub pins carry nothing but
 * an inversion, and a stub side owns them and lists them in the order given; the hash must equal
 * the MD5 digest of the pin hashes joined in that order.
 */
#include "items/AbstractPinSide.h"
#include "items/AbstractBlockPin.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A pin of no block: only its inversion, and so its own hash, matters to a side.
class OneBytePin : public AbstractBlockPin {
public:
    explicit OneBytePin(bool inverted) { setInverted(inverted); }

    void connect(HorWire*) override {}
    void disconnect(HorWire*) override {}
    int detachFromWire() override { return -1; }
    void reattachToWire(int) override {}
    bool isSource() const override { return false; }
    AbstractPin* counterpart(CloningMap const&) const override { return nullptr; }
    AbstractBlock* block() const override { return nullptr; }
    void appendActions(QMenu*, QGraphicsSceneEvent const*) override {}
    QString name() const override { return QString(); }
    int index() const override { return 0; }
};

// Owns its pins, so the pointers from pins() hold only while the side lives.
class ListSide : public AbstractPinSide {
public:
    explicit ListSide(std::vector<bool> inversions)
    {
        for (bool inverted : inversions)
            owned.push_back(std::make_unique<OneBytePin>(inverted));
    }
    AbstractBlock* block() const override { return nullptr; }
    QVector<AbstractBlockPin*> pins() const override
    {
        QVector<AbstractBlockPin*> result;
        for (auto const& pin : owned)
            result.append(pin.get());
        return result;
    }

    std::vector<std::unique_ptr<OneBytePin>> owned;
};

TEST(AbstractPinSide, EmptySideHashesToTheDigestOfNoBytes)
{
    ListSide side({});
    EXPECT_EQ(side.hash().toHex(), QByteArray("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(side.pinCount(), 0);
}

TEST(AbstractPinSide, HashIsTheDigestOfThePinHashesInSideOrder)
{
    ListSide side({false, true});
    // A plain pin adds byte 0 and an inverted one byte 1. The length is given because the text
    // starts with a zero byte, which would otherwise end it at once.
    EXPECT_EQ(side.hash(), QCryptographicHash::hash(QByteArray("\x00\x01", 2), QCryptographicHash::Md5));
}

TEST(AbstractPinSide, OneInvertedPinChangesTheHash)
{
    ListSide plain({false, false, false});
    ListSide inverted({false, true, false});
    EXPECT_NE(plain.hash(), inverted.hash());
}

TEST(AbstractPinSide, IndexOfGivesThePlaceOrMinusOne)
{
    ListSide side({false, false, true});
    // Has the same inversion as pins 0 and 1, so the lookup has to compare pointers: comparing
    // contents would give 0, not -1.
    OneBytePin stranger(false);
    EXPECT_EQ(side.pinCount(), 3);
    EXPECT_EQ(side.indexOf(side.owned[2].get()), 2);
    EXPECT_EQ(side.indexOf(&stranger), -1);
}

} // namespace
