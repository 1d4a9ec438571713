/*
 * Gives block tests a way to put a ready element into a scene and to read a menu as a list of
 * texts.
 */
#pragma once

#include "EditorTest.h"

#include "items/Element.h"

#include <QMenu>
#include <QStringList>

// Elements for the block tests: the logical AND (type 3: inputs "Значение X", "Значение Y",
// output "Результат", width 260).
class BlockTest : public EditorTest {
protected:
    static constexpr unsigned short andType = 3;

    Element* addElement(int x, int y, BlockIdNumber id, int inputs = 2, int outputs = 1, int width = 260,
                        GraphicsScene* in = nullptr)
    {
        // Without a scene of its own the element goes to the editor's main scene; a composite's
        // inner scene can be passed instead.
        GraphicsScene* target = in ? in : scene();
        auto element = std::make_unique<Element>(andType, inputs, outputs, width, target);
        element->setIdNumber(id);
        element->setPosition(x, y);
        element->addToScene();
        // Giving up the unique_ptr keeps the element alive in the scene; the caller must not
        // delete it through a new owner.
        return element.release();
    }

    static QStringList entries(QMenu const& menu)
    {
        QStringList texts;
        for (QAction* a : menu.actions())
            texts << (a->isSeparator() ? QString("-") : a->text());
        return texts;
    }
};
