#pragma once

#include "GraphicsWireShared.h"

#include "cells/FormulaCell.h"
#include "cells/ValueCell.h"

#include <QByteArray>
#include <QVector>

#include <functional>
#include <memory>

class CloningMap;

// What a wire adds for its own kind: the lists of its labels and of its partners (the wires of
// the other orientation that join it), the partners at both ends, and the steps that go through
// the scene's collection of `Self`, the concrete wire class, or through the partners' lists.
// Built for the two wire kinds only.
template <class Self, class Partner, class Label>
class OrientedWire : public GraphicsWireShared {
public:
    using ComponentPredicate = std::function<bool(AbstractComponent*)>;

    explicit OrientedWire(GraphicsScene* scene);
    ~OrientedWire() override;

    // One-sided edits of the label list. They notify the list's readers even when nothing changed.
    void addLabel(Label* label);
    // Puts the label back at its old place in the list; a place outside the list appends.
    void addLabelAt(int index, Label* label);
    // Tells the place the label had in the list, -1 when it was not there.
    int removeLabel(Label* label);
    // Both sides: linking changes this wire first, unlinking the partner first.
    void linkWire(Partner* partner);
    void unlinkWire(Partner* partner);
    // A tracked copy of the list.
    QVector<Label*> labels() const;

    void addToSceneAt(int place) override;
    int removeFromScene() override;
    // The wire's place in its scene's collection of its kind (-1 out of the scene).
    int scenePlace() const;
    // For every entry of the partner list, in its order, this wire's place in that partner's
    // list; a partner listed twice gives its first place, then its second.
    QVector<int> placesInPartners() const;
    // The partners, the scene's collection and the labels; a horizontal wire adds its pins.
    void insertIntoScene() override;
    void insertIntoSceneAt(Places const& places) override;
    Places takeOutOfScene() override;
    // Drops or restores this wire in the accepted partners; this wire's own lists stay.
    LinkPlaces unlinkIf(ComponentPredicate const& pred) override;
    void relinkIf(ComponentPredicate const& pred, LinkPlaces const& places) override;
    // A wire alone moves only across its line; with other items selected the selection moves.
    void startMove(QPoint const& scenePos) override;

    void repairSubnet(UndoCommands& commands) override;
    QVector<AbstractWire*> connectedWires() const override;
    std::unique_ptr<AbstractWire> makePerpendicularWire() override;
    std::unique_ptr<AbstractWireLabel> createLabel(QPoint const& scenePos) override;
    bool continueWiring() override;
    void split(QPoint const& scenePos) override;

protected:
    QVector<AbstractWireLabel*> labelItems() const override;

    // A new wire with this wire's coordinate and lists, recorded in the map.
    std::unique_ptr<Self> copyWithLists(CloningMap& map, GraphicsScene* scene) const;
    // Every label becomes its copy; labels that were not copied are dropped.
    void mapLabels(CloningMap const& map);
    // The partners' copies in list order; partners that were not copied are left out.
    QVector<Partner*> mappedPartners(CloningMap const& map) const;
    // Over the coordinate, the labels and `parts`, whatever their order.
    QByteArray hashWith(QVector<QByteArray> parts) const;

    Cells::ValueCell<QVector<Label*>> labelList;
    Cells::ValueCell<QVector<Partner*>> partnerList;
    // The partner of the smallest coordinate, the first of equals; of the largest, the last of
    // equals. Null without partners.
    Cells::FormulaCell<Partner*> firstPartner;
    Cells::FormulaCell<Partner*> lastPartner;

private:
    Self* self();
    Self const* self() const;
};
