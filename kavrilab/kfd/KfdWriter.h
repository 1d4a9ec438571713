#pragma once

#include <QByteArray>

class Diagram;

// Turns an open diagram into a version-10 body. It only reads the model.
class KfdWriter {
public:
    // The complete body: header, every scene in depth-first order with its items, the kept raw
    // blocks, the end message. The same diagram always gives the same bytes.
    static QByteArray write(Diagram const* diagram);

private:
    class Impl;
};
