#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>

#include <map>
#include <vector>

namespace LegacyKfd {

// The version-independent picture of one diagram that the readers of body versions 2 to 8 fill and
// that is written out as a version-9 body. The legacy bodies join pins and wires through 16-bit
// point ids; the cross-reference maps resolve them while the wires arrive, so that every wire ends
// up holding the indexes of the records it takes. A constant or an address written on an element
// pin becomes an item of its own on a short wire.
//
// The operations rely on the readers' calling order: `reset`; each element followed by its pin
// operations; points; names; wires; then comments and header values. An id that names nothing
// known is taken as told at each operation, never as an error.
class BuilderData {
public:
    struct Element {
        unsigned short id = 0;
        unsigned short type = 0;
        int inputs = 0;
        int outputs = 0;
        int width = 0;
        double x = 0;
        double y = 0;
        QList<int> invertedInputs;
        QList<int> invertedOutputs;
    };
    // A constant, an input address or an output address.
    struct Terminal {
        unsigned short value = 0;
        qint32 databaseId = 0;
        double x = 0;
        double y = 0;
    };
    struct WireLabel {
        double x = 0;
        double y = 0;
        QString text;
    };
    struct PinRef {
        int element = 0;
        int pin = 0;
    };
    struct HorWire {
        double y = 0;
        QList<WireLabel> labels;
        QList<PinRef> elementInputs;
        QList<PinRef> elementOutputs;
        QList<int> constants;
        QList<int> inputAddresses;
        QList<int> outputAddresses;
    };
    struct VerWire {
        double x = 0;
        QList<WireLabel> labels;
        QList<int> horWires;
    };
    struct Comment {
        double x = 0;
        double y = 0;
        qint32 width = 0;
        qint32 height = 0;
        QString text;
        QString fontFamily;
        qint32 fontSize = 0;
        qint32 textColour = 0;
        qint32 frameLineColour = 0;
        qint32 backgroundColour = 0;
        bool frameLineEnabled = false;
        bool backgroundEnabled = false;
        // Qt alignment flags: one horizontal and one vertical.
        int alignment = 0;
    };
    // The records. They are only appended, so an index into a list never changes.
    struct Data {
        unsigned short sheetWidth = 0;
        unsigned short sheetHeight = 0;
        unsigned short deviceType = 1;
        qint32 headerValue1 = 0;
        qint32 headerValue2 = 0;
        std::vector<Element> elements;
        std::vector<Terminal> constants;
        std::vector<Terminal> inputAddresses;
        std::vector<Terminal> outputAddresses;
        std::vector<HorWire> horWires;
        std::vector<VerWire> verWires;
        std::vector<Comment> comments;
    };
    // The database ids that mark a constant typed in by the user instead of a named one.
    enum class TypedConstantId : qint32 { Minus1 = -1, Minus2 = -2, Minus3 = -3, Minus4 = -4 };

    void reset(unsigned short width, unsigned short height);
    void setDeviceType(unsigned short type);
    void setHeaderValues(qint32 value1, qint32 value2);
    void addElement(unsigned short id, unsigned short type, double x, double y);
    // `linkBits` says nothing here; only the reader of versions 2 and 3 looks at them.
    void connectPin(unsigned short element, int pin, bool inverted, unsigned short linkBits, unsigned short point);
    void setPinConstant(unsigned short element, int pin, qint32 databaseId, unsigned short value);
    void setPinConstantKind(unsigned short element, int pin, TypedConstantId databaseId, unsigned short value);
    void setPinConstantWithId(unsigned short element, int pin, unsigned short value, qint32 databaseId);
    void setPinAddress(unsigned short element, int pin, unsigned short address, qint32 databaseId, bool inverted);
    void setPoint(unsigned short id, double x, double y);
    void setName(unsigned short id, QString const& text);
    void addWire(bool vertical, double x, double y, unsigned short nameId, QList<unsigned short> const& points,
        QList<QPointF> const& labelOffsets);
    void addComment(Comment const& comment);
    void markUnknownData();
    bool hasUnknownData() const { return _unknownData; }

    Data const& data() const { return _data; }
    // The version-9 body of the collected diagram. Throws `ExceptionMalformedBody` for a coordinate
    // that a version-9 field cannot hold.
    QByteArray toV9() const;

private:
    struct PinJoint {
        int element;
        int pin;
    };
    // The ids of the body, resolved into record indexes; used only while reading.
    struct Links {
        std::map<unsigned short, int> regularElements;
        std::map<unsigned short, int> constantItems;
        std::map<unsigned short, PinJoint> inputJoints;
        std::map<unsigned short, PinJoint> outputJoints;
        std::map<unsigned short, int> constantJoints;
        std::map<unsigned short, QPointF> freePoints;
        std::map<unsigned short, QString> names;
        std::map<unsigned short, int> waitingHorWires;
        std::map<unsigned short, int> waitingVerWires;
        std::map<unsigned short, QPointF> addressItems;
        std::map<unsigned short, unsigned short> addressJoints;
        std::map<unsigned short, int> inputAddressOfItem;
        std::map<unsigned short, int> outputAddressOfItem;
    };
    struct PinNumber {
        int number;
        bool input;
    };

    static PinNumber pinNumber(unsigned short type, int legacyPin);
    // A new horizontal wire at the y of pin `pin` of the element at `element`.
    int addPinWire(int element, int pin);
    int appendHorWire(double y);
    int appendVerWire(double x);
    void addVerWire(double x, double y, QString const& text, QList<unsigned short> const& points,
        QList<QPointF> const& labelOffsets);
    void addHorWire(double x, double y, QString const& text, QList<unsigned short> const& points,
        QList<QPointF> const& labelOffsets);
    // Attaches what the point names to the horizontal wire; false when the point names no pin.
    bool attachPinPoint(int wire, unsigned short point);

    Data _data;
    Links _links;
    bool _unknownData = false;
};

} // namespace LegacyKfd
