/*
 * Makes the window first, because the diagram is built on its view, and takes them down in
 * reverse.
 */
#include "EditorTest.h"

void EditorTest::SetUp()
{
    window = std::make_unique<TestWindow>();
    auto front = std::make_unique<FakeSimulationFront>();
    // Taken before the move below, which leaves `front` null.
    simulation = front.get();
    diagram = std::make_unique<Diagram>(window->view(), std::move(front));
    window->view()->showScene(diagram->scene());
    window->show();
    pumpUpdatePass();
}

void EditorTest::TearDown()
{
    window->view()->setScene(nullptr);
    diagram.reset();
    window.reset();
    pumpUpdatePass();
}
