#pragma once

#include <QObject>
#include <QString>
#include <QVector>

// Lookups in the fixed table of the element types a diagram is built from. Its texts are Russian
// source texts translated at the time of the lookup in the context "ElementTypeInfo". A type id
// the table does not hold answers with the first record (type 3).
class ElementTypeInfo : public QObject {
    Q_OBJECT

public:
    static constexpr int maxPins = 20;

    struct Pin {
        char const* name;
        unsigned int slot;
    };

    struct Record {
        unsigned short typeId;
        char const* description;
        char const* name;
        char const* shortName;
        unsigned int width;
        unsigned int kind;
        unsigned int inputCount;
        unsigned int outputCount;
        // Entries beyond the count are empty: no name, slot 0.
        Pin inputs[maxPins];
        Pin outputs[maxPins];
    };

    static int indexOf(unsigned short typeId);
    static Record const& info(unsigned short typeId);
    static QString description(unsigned short typeId);
    static QString name(unsigned short typeId);
    static QString shortName(unsigned short typeId);
    static int width(unsigned short typeId);
    static int kind(unsigned short typeId);
    static int inputCount(unsigned short typeId);
    // Empty for an index outside the type's inputs.
    static QString inputName(unsigned short typeId, int index);
    static int outputCount(unsigned short typeId);
    // Empty for an index outside the type's outputs.
    static QString outputName(unsigned short typeId, int index);
    static int count();
    static QVector<unsigned short> typeIds();
};
