#pragma once

#include "MenuEntries.h"
#include "WireTest.h"

#include "dialogs/NetNameDialog.h"

#include <QComboBox>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>

// What the net name dialog showed when it opened.
struct NetNameAsked {
    QString title;
    QString initial;
    QStringList offered;
};

// The net "N" of two connected groups and a group of its own, for the menus and renames of wires
// and labels:
// - group A: h1 at y 26 (a source at x 0) and h2 at y 78 (a sink at x 156), joined by v at x 104;
//   "N" on h1 at x 52 and on v at y 52;
// - group B: h3 at y 130 (a source at x 0, a sink at x 104) with "N" at x 52;
// - group C: h4 at y 182 (a source at x 0, a sink at x 104) with "Other" at x 52.
class WireRenameTest : public WireTest {
protected:
    void buildNet()
    {
        h1 = wireWithPins(26, {{0, true}});
        h2 = wireWithPins(78, {{156, false}});
        v = addVerWire(scene(), 104, {h1, h2});
        h3 = wireWithPins(130, {{0, true}, {104, false}});
        h4 = wireWithPins(182, {{0, true}, {104, false}});
        onH1 = addHorWireLabel(scene(), h1, 52, 26, "N");
        onV = addVerWireLabel(scene(), v, 104, 52, "N");
        onH3 = addHorWireLabel(scene(), h3, 52, 130, "N");
        onH4 = addHorWireLabel(scene(), h4, 52, 182, "Other");
    }

    // The texts of the labels on h1, v, h3 and h4, in this order.
    QStringList labelTexts() const { return {onH1->text(), onV->text(), onH3->text(), onH4->text()}; }

    void setUpMenuEvent(QGraphicsSceneContextMenuEvent& event, QPointF const& scenePos) const
    {
        event.setWidget(window->view()->viewport());
        event.setScenePos(scenePos);
        event.setScreenPos(window->view()->viewport()->mapToGlobal(QPoint(10, 10)));
    }

    void setUpDoubleClick(QGraphicsSceneMouseEvent& event, QPointF const& scenePos) const
    {
        event.setWidget(window->view()->viewport());
        event.setButton(Qt::LeftButton);
        event.setButtons(Qt::LeftButton);
        event.setScenePos(scenePos);
    }

    // The edit actions every item menu ends with, without the paste entry.
    QStringList commonEntries(AbstractComponent* item) const
    {
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        setUpMenuEvent(event, QPointF());
        QMenu menu;
        item->appendEditActions(&menu, &event);
        return withoutPaste(menuEntries(menu));
    }

    static QAction* menuEntry(QMenu const& menu, QString const& text)
    {
        for (QAction* a : menu.actions()) {
            if (a->text() == text)
                return a;
        }
        ADD_FAILURE() << "no menu entry " << text.toStdString();
        return nullptr;
    }

    // Answers the next net name dialog with the text, or cancels it when the text is null; the
    // answer keeps what the dialog showed.
    static Answer<NetNameAsked> answerNetName(QString const& text)
    {
        return answerNextModal([text](QWidget* modal) {
            NetNameAsked asked;
            auto* dialog = qobject_cast<NetNameDialog*>(modal);
            if (!dialog) {
                ADD_FAILURE() << "the modal widget is no net name dialog";
                modal->close();
                return asked;
            }
            auto* box = dialog->findChild<QComboBox*>("nameComboBox");
            asked.title = dialog->windowTitle();
            asked.initial = dialog->name();
            for (int i = 0; i < box->count(); ++i)
                asked.offered << box->itemText(i);
            if (text.isNull()) {
                dialog->reject();
                return asked;
            }
            dialog->setName(text);
            dialog->accept();
            return asked;
        });
    }

    HorWire* h1 = nullptr;
    HorWire* h2 = nullptr;
    HorWire* h3 = nullptr;
    HorWire* h4 = nullptr;
    VerWire* v = nullptr;
    HorWireLabel* onH1 = nullptr;
    VerWireLabel* onV = nullptr;
    HorWireLabel* onH3 = nullptr;
    HorWireLabel* onH4 = nullptr;
};
