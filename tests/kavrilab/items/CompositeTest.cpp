/*
 * Builds a composite block in the given scene, or in the fixture's own when that is null, and
 * names its pins.
 */
#include "CompositeTest.h"

Composite* CompositeTest::composite(int x, int y, QString const& name, QStringList const& inputs,
                                    QStringList const& outputs, GraphicsScene* in)
{
    Composite* c = addComposite(in ? in : scene(), x, y, name);
    setPinNames(c->inputSide(), inputs);
    setPinNames(c->outputSide(), outputs);
    return c;
}
