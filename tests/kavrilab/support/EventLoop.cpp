/*
 * Processes events at least once, then until no update pass is pending; a pass still pending after
 * 5000 ms fails the test.
 */
#include "EventLoop.h"

#include "cells/ValueUpdatingManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

void pumpUpdatePass()
{
    QElapsedTimer waited;
    waited.start();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    while (ValueUpdatingManager::instance().isPending() && waited.elapsed() < 5000);
    EXPECT_FALSE(ValueUpdatingManager::instance().isPending()) << "the update pass did not run";
    QCoreApplication::sendPostedEvents();
}
