#pragma once

#include <gtest/gtest.h>

// The program's one settings object and its wait cursor live as long as the test program, so a
// case that changes them (a recent block file, the language, a dialog's geometry, a file opened
// just before the case ends) would hand its change to whichever case runs next. Every program that
// links this listener starts each case on them as a freshly started program has them: every
// setting at its default and not present, the restore-defaults flag not set, and no wait cursor.
// GoogleTest tells its listeners of a case before it makes the fixture, so a SetUp sees this state
// and sets what its case needs on top.
//
// Linking is registering: the library is an object library, whose objects the linker keeps, and
// its source appends the listener to GoogleTest's before main runs.
class FreshProgramState : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(::testing::TestInfo const& test) override;

    // Brings the settings and the wait cursor to the state a case starts on.
    static void restore();
};
