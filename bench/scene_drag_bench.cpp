// The cost of dragging and painting a large diagram, beside the same work on plain rectangles.
// The scene holds 10,000 wired elements of which 1,000 are selected. A drag step moves the
// selection one grid unit while the drag is held by the diagram's move holder; the plain step moves
// 1,000 of 10,000 QGraphicsRectItems the same unit. The release ends a drag of one grid unit and
// pushes its move command. Painting renders a 1200 by 800 view at 100 and at 30 percent. The held
// heap is what painting every element of the diagram once at 100 percent leaves allocated.
#include "commands/MoveState.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "editor/GraphicsView.h"
#include "items/Element.h"
#include "items/HorWire.h"

#include "cells/ValueUpdatingManager.h"

#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int dragElementCount = 10000;
constexpr int dragSelectedCount = 1000;
constexpr int dragStep = 13;
constexpr int dragRowLength = 100;

// Elements in rows of 100, each output wired to the next element's input; the first 1,000 selected.
std::unique_ptr<Diagram> dragDiagram()
{
    auto diagram = std::make_unique<Diagram>();
    GraphicsScene* scene = diagram->scene();
    scene->setFrameWidth(dragRowLength * 390);
    scene->setFrameHeight((dragElementCount / dragRowLength) * 130);
    Element* previous = nullptr;
    for (int i = 0; i < dragElementCount; ++i) {
        auto* e = new Element(3, 2, 1, 260, scene);
        e->setIdNumber(static_cast<BlockIdNumber>(i + 1));
        e->setPosition((i % dragRowLength) * 390, (i / dragRowLength) * 130);
        e->addToScene();
        if (previous && i % dragRowLength != 0) {
            auto* wire = new HorWire(scene);
            wire->setCoordinate(previous->outputs().typedPins()[0]->pinY());
            wire->addToScene();
            previous->outputs().typedPins()[0]->connect(wire);
            e->inputs().typedPins()[0]->connect(wire);
        }
        if (i < dragSelectedCount)
            e->setSelectionState(true);
        previous = e;
    }
    ValueUpdatingManager::instance().updateAll();
    QCoreApplication::processEvents();
    return diagram;
}

struct PlainScene {
    QGraphicsScene scene;
    std::vector<QGraphicsRectItem*> selected;
};

std::unique_ptr<PlainScene> plainScene()
{
    auto plain = std::make_unique<PlainScene>();
    for (int i = 0; i < dragElementCount; ++i) {
        auto* item = plain->scene.addRect(0, 0, 260, 104, QPen(Qt::black), QBrush(Qt::white));
        item->setFlag(QGraphicsItem::ItemIsSelectable);
        item->setPos((i % dragRowLength) * 390, (i / dragRowLength) * 130);
        if (i < dragSelectedCount) {
            item->setSelected(true);
            plain->selected.push_back(item);
        }
    }
    QCoreApplication::processEvents();
    return plain;
}

// A held drag runs this many steps, out over half of them and back again, and then starts anew.
constexpr int dragStepsPerDrag = 100;

// The x of the pointer after the step of the given number within its drag.
int dragStepX(std::int64_t step)
{
    int const phase = static_cast<int>(step % dragStepsPerDrag);
    int const half = dragStepsPerDrag / 2;
    int const units = phase < half ? phase + 1 : dragStepsPerDrag - phase - 1;
    return units * dragStep;
}

void sceneDragStep(benchmark::State& state)
{
    std::unique_ptr<Diagram> diagram = dragDiagram();
    MoveState* move = diagram->moveCommandHolder();
    std::int64_t step = 0;
    for (auto _ : state) {
        if (step % dragStepsPerDrag == 0) {
            state.PauseTiming();
            move->cancel();
            move->start(diagram->scene(), 0, 50);
            ValueUpdatingManager::instance().updateAll();
            state.ResumeTiming();
        }
        move->moveTo(dragStepX(step++), 50);
        ValueUpdatingManager::instance().updateAll();
    }
    move->cancel();
}

void plainDragStep(benchmark::State& state)
{
    std::unique_ptr<PlainScene> plain = plainScene();
    std::int64_t step = 0;
    for (auto _ : state) {
        int const from = step % dragStepsPerDrag == 0 ? 0 : dragStepX(step - 1);
        int const dx = dragStepX(step++) - from;
        for (QGraphicsRectItem* item : plain->selected)
            item->moveBy(dx, 0);
    }
}

void sceneDragRelease(benchmark::State& state)
{
    std::unique_ptr<Diagram> diagram = dragDiagram();
    MoveState* move = diagram->moveCommandHolder();
    // The first push measures every item once, as the first paint of a shown level does anyway.
    move->start(diagram->scene(), 100, 50);
    move->moveTo(100 - dragStep, 50);
    move->finish();
    ValueUpdatingManager::instance().updateAll();
    int direction = 1;
    for (auto _ : state) {
        state.PauseTiming();
        move->start(diagram->scene(), 100, 50);
        move->moveTo(100 + direction * dragStep, 50);
        ValueUpdatingManager::instance().updateAll();
        state.ResumeTiming();
        move->finish();
        ValueUpdatingManager::instance().updateAll();
        direction = -direction;
    }
}

// A view lays out its viewport only when shown: hidden, it keeps the default size.
void showOffScreen(QGraphicsView& view)
{
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(1200, 800);
    view.show();
}

// Renders what the view shows into an image, as a repaint of the whole viewport would.
void renderView(QGraphicsView& view, QImage& image)
{
    image.fill(Qt::white);
    QPainter painter(&image);
    view.render(&painter, QRectF(), view.viewport()->rect());
}

void scenePaint(benchmark::State& state)
{
    std::unique_ptr<Diagram> diagram = dragDiagram();
    GraphicsView view(nullptr);
    showOffScreen(view);
    view.showScene(diagram->scene());
    view.setZoomPercent(static_cast<int>(state.range(0)));
    view.centerOn(0, 0);
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // The first paint of a process loads the fonts and measures every item once.
    renderView(view, image);
    for (auto _ : state)
        renderView(view, image);
}

void plainPaint(benchmark::State& state)
{
    std::unique_ptr<PlainScene> plain = plainScene();
    QGraphicsView view(&plain->scene);
    showOffScreen(view);
    double const factor = state.range(0) / 100.0;
    view.setTransform(QTransform::fromScale(factor, factor));
    view.centerOn(0, 0);
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // The first paint of a process loads the fonts and measures every item once.
    renderView(view, image);
    for (auto _ : state)
        renderView(view, image);
}

// The bytes the program has allocated, by malloc's own statistics: in its arenas and in mapped blocks.
double heapInUse()
{
    struct mallinfo2 const info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// Shows the whole diagram once at 100 percent, a view at a time, row after row, as scrolling over
// all of it does, and counts the heap that stays allocated afterwards: what the items keep from
// painting. The fonts are loaded beforehand by a paint of another, small diagram.
void paintedHeap(benchmark::State& state)
{
    {
        auto small = std::make_unique<Diagram>();
        auto* e = new Element(3, 2, 1, 260, small->scene());
        e->addToScene();
        GraphicsView view(nullptr);
        showOffScreen(view);
        view.showScene(small->scene());
        view.setZoomPercent(100);
        QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        renderView(view, image);
    }
    std::unique_ptr<Diagram> diagram = dragDiagram();
    GraphicsView view(nullptr);
    showOffScreen(view);
    view.showScene(diagram->scene());
    view.setZoomPercent(100);
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QRect const frame = diagram->scene()->frameRect();
    int const width = view.viewport()->width();
    int const height = view.viewport()->height();
    for (auto _ : state) {
        double const before = heapInUse();
        for (int y = height / 2; y - height / 2 < frame.height(); y += height) {
            for (int x = width / 2; x - width / 2 < frame.width(); x += width) {
                view.centerOn(x, y);
                renderView(view, image);
            }
        }
        ValueUpdatingManager::instance().updateAll();
        double const held = heapInUse() - before;
        state.counters["heldKiB"] = held / 1024;
        state.counters["heldBytesPerElement"] = held / dragElementCount;
    }
}

// A step is averaged over drags of 100 steps each.
BENCHMARK(sceneDragStep)->Unit(benchmark::kMillisecond);
BENCHMARK(plainDragStep)->Unit(benchmark::kMillisecond);
BENCHMARK(sceneDragRelease)->Unit(benchmark::kMillisecond);
BENCHMARK(scenePaint)->Arg(100)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(plainPaint)->Arg(100)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(paintedHeap)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
