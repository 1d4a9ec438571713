#pragma once

#include <QByteArray>
#include <QString>

// Composes diagram bodies message by message, for the bodies that the writer never produces:
// malformed lengths and counts, references to scenes and wires that do not exist, unknown ids. A
// message's length field is the size of what was appended to it, unless a length is declared.
class KfdBodyBuilder {
public:
    // Closes the open message, if any, and opens one of the id.
    KfdBodyBuilder& message(int id);
    // The length field of the open message, in place of its payload size.
    KfdBodyBuilder& declaredLength(quint32 length);

    KfdBodyBuilder& int8(int value);
    KfdBodyBuilder& int16(int value);
    KfdBodyBuilder& int32(qint64 value);
    // The UTF-8 text with its zero byte, after their count.
    KfdBodyBuilder& string(QString const& text);
    // A string field of the length given, followed by the bytes given, which may be fewer.
    KfdBodyBuilder& stringField(quint32 length, QByteArray const& bytes);
    KfdBodyBuilder& pinReference(bool inverted, int wire);
    KfdBodyBuilder& bytes(QByteArray const& raw);

    // Whole messages of the usual kinds.
    KfdBodyBuilder& header(int deviceType);
    KfdBodyBuilder& rootScene(int index, int frameWidth = 1300, int frameHeight = 910);
    // A composite without pins named `name`, inside `parent`, whose inside is scene `index`.
    KfdBodyBuilder& compositeScene(int parent, int index, QString const& name);
    // `levels` composites, each inside the one before, the first inside `parent`; their insides
    // are numbered on from parent + 1.
    KfdBodyBuilder& nestedComposites(int parent, int levels);
    KfdBodyBuilder& element(int scene, int type, int inputWire, int outputWire);
    KfdBodyBuilder& constant(int scene, int wire);
    KfdBodyBuilder& horWire(int scene, int index, int y);
    KfdBodyBuilder& verWire(int scene, int index, int x);
    KfdBodyBuilder& wireLink(int horWire, int verWire);

    // The messages so far followed by the end message.
    QByteArray body() const;
    // The messages so far, without the end message.
    QByteArray messages() const;

private:
    QByteArray closed() const;

    QByteArray done;
    QByteArray payload;
    int openId = 0;
    bool open = false;
    bool lengthDeclared = false;
    quint32 length = 0;
};
