#pragma once

#include "EditorTest.h"

#include "device/Database.h"

#include <QString>
#include <QTemporaryDir>
#include <QVector>

#include <memory>

class AbstractComponent;
class AbstractPin;
class Constant;
class DiagramCheckAbstract;
class Element;
class HorWire;
class OutputAddress;

// Diagram checks on a diagram of device type 1 whose target database is a small one made here:
//   registers  10 "ВХ1"/"DI1", address 100;  11 "ВЫХ1"/"DO1", address 200;
//   constant   20 "ПИ"/"PI", value 7.
// Device type 2 has the one register 11 "ВЫХ7"/"DO7", address 200.
// The user-interface language is Russian.
class DiagramCheckTest : public EditorTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The check passes, and showing it afterwards changes neither the selection nor the view.
    void expectPass(DiagramCheckAbstract& check);
    // The check fails with the message; showing it selects exactly the components of its scene,
    // after every component of every scene was selected, and asks the view once to show that
    // scene with the rectangles of the components, in this order, in sight.
    void expectFinding(DiagramCheckAbstract& check, QString const& message,
                       QVector<AbstractComponent*> const& shown);

    // An element at (x, 0) with the pin counts.
    static Element* addElement(GraphicsScene* in, int x, int inputs, int outputs);
    // A new horizontal wire at y in the scene of the first pin, joined to all the pins.
    static HorWire* joinPins(int y, QVector<AbstractPin*> const& pins);
    // The database constant 20 at (0, y), with its value replaced.
    static Constant* addDbConstant(GraphicsScene* in, int y, unsigned short value = 7);
    // An output-register terminal at (0, y) filled from the record.
    static OutputAddress* addOutputRegister(GraphicsScene* in, int y, unsigned int id);

    QTemporaryDir dir;
    std::unique_ptr<Database> database;
};
