#include "ToV10Bodies.h"

#include "V9BodyBuilder.h"

QByteArray toV10PassBody()
{
    using Label = V9BodyBuilder::Label;
    // Element pins stand 13 left of the element (inputs) and 13 right of its width (outputs), the
    // first on the element's y + 39.
    return V9BodyBuilder()
        .header(1, 2, 5)
        .sheet(1300, 910)
        // Row 52: constant -> w1 -> T43 -> w2 -> T43 -> w3 -> output address 0x30.
        .element(43, 26, 1, 130, 13, {{false, 1}}, {{false, 2}})
        .element(43, 26, 2, 260, 13, {{false, 2}}, {{false, 3}})
        // Row 156: a named net "X" from input address 0x20 -> T43 -> w5 -> AND input 0.
        .element(43, 26, 3, 130, 117, {{false, 4}}, {{false, 5}})
        .element(3, 26, 4, 260, 117, {{false, 5}, {false, 6}}, {{false, 7}})
        // Row 260: a transfer element with no wire on its input.
        .element(43, 26, 5, 130, 221, {{false, 0}}, {{false, 8}})
        // Row 390: the AND output w7 runs down v1 into a transfer element whose output w10 runs up
        // v2 into the AND's second input on w6.
        .element(43, 26, 6, 390, 351, {{false, 9}}, {{false, 10}})
        .constant(9, 0x0101, 91, 52, 1)
        .inputAddress(4, 0x20, 91, 156, 4)
        .outputAddress(5, 0x30, 338, 52, 3)
        .outputAddress(6, 0x31, 520, 156, 7)
        .horWire(1, 52)
        .horWire(2, 52, {Label{182, 52, QStringLiteral("MID")}})
        .horWire(3, 52)
        .horWire(4, 156, {Label{104, 156, QStringLiteral("X")}})
        .horWire(5, 156)
        .horWire(6, 182)
        .horWire(7, 156)
        .horWire(8, 260, {Label{182, 260, QStringLiteral("FREE")}})
        .horWire(9, 390)
        .horWire(10, 390)
        .verWire(1, 364)
        .verWire(2, 455)
        .junction(7, 1)
        .junction(9, 1)
        .junction(10, 2)
        .junction(6, 2)
        .end();
}
