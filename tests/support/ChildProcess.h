#pragma once

#include <QProcess>

#include <sys/types.h>

// A QProcess whose program is killed when the test program ends, however it ends (a crash,
// CTest's SIGKILL at its time bound), so that no program a test starts outlives it: one waiting
// for a dialog would otherwise run on without end. Start it from the thread of the test (see
// EndWithParent.h).
class ChildProcess : public QProcess {
public:
    ChildProcess();

protected:
    void setupChildProcess() override;

private:
    pid_t _parent;
};
