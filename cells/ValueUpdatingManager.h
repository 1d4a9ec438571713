#pragma once

#include <QObject>

#include <list>

class CellDependentData;

// The one object that knows which `CellDependentData` objects wait for an update pass, and runs
// their queues in one pass delivered by the event loop. Requests are coalesced: while a pass is
// pending or running, asking for another costs nothing.
class ValueUpdatingManager : public QObject {
    Q_OBJECT

public:
    static ValueUpdatingManager& instance();

    ~ValueUpdatingManager() override;

    void requestUpdateAll();

    // Parks `d`, whose self node is at home, and requests a pass.
    void schedule(CellDependentData* d);

    // Takes the self node of `d` back home; nothing happens when it is home already.
    void release(CellDependentData* d);

    // `d`, already parked, has one more action queued: a pass is requested unless one is pending.
    // An object held back by a failed action during a pass gets the next pass, so that the action
    // is not left waiting until another object asks for one.
    void moreWork(CellDependentData* d);

    bool isPending() const { return pending; }

signals:
    void signalUpdateAll();

public slots:
    // The update pass: runs every parked object in the order it was parked, including objects
    // parked during the pass. Objects whose failed actions stay queued wait, still parked, for
    // the next pass, which the next action queued anywhere requests.
    void updateAll();

private:
    ValueUpdatingManager();

    std::list<CellDependentData*> parked;
    // During a pass: objects whose queues held only failed actions when they ran, parked again when
    // it ends.
    std::list<CellDependentData*> heldBack;
    // During a pass: an object held back has had another action queued since.
    bool heldBackHasWork = false;
    bool pending = false;
};
