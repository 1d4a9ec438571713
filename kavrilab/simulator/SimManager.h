#pragma once

#include "PublishedSimData.h"
#include "SimulatorThread.h"

#include "cells/ValueCell.h"

#include <QHash>
#include <QObject>
#include <QTime>
#include <QVector>

#include <cstdint>
#include <memory>

class AbstractBlock;
class AbstractPin;
class AbstractWire;
class Diagram;
class GraphicsScene;
class PermanentSimData;
class QGraphicsItem;

// The simulator front of one diagram: switches the simulator on and off for the open diagram,
// forwards run control, breakpoints, watch points and forced values to the run's thread, and
// answers every question of the user interface about the run from its published state. The run
// is held in a cell, so every formula that asks anything here follows the switch. Operations that
// need a run are offered only while `isActive` is true; without one they do nothing and answer
// as an idle diagram would. GUI thread only.
//
// The questions the editor asks of every item (whether a run exists, where it stopped, what it
// holds) are virtual, so that an editor test can stand in a run without compiling a diagram.
class SimManager : public QObject {
    Q_OBJECT

public:
    // One run: its published state, then the thread, which is destroyed first.
    struct Sim {
        Sim(Diagram* diagram, QString const& path, LowLevelSimulator::Options options);
        PublishedSimData published;
        SimulatorThread thread;
    };

    // The manager belongs to the diagram that `attach` names; the diagram's constructor does so.
    SimManager();
    // A run still stored is ended and deleted, without its labels, which the diagram deletes.
    ~SimManager() override;
    void attach(Diagram* owner);

    virtual bool isActive() const;
    // Writes the diagram to a temporary file and opens a run on it, compiled as the diagram's
    // simulator options say; throws what writing or compiling throws, and then stays off.
    void createSim();
    // Deletes the value labels, ends the run and deletes it; nothing without a run.
    void destroySim();

    void start();
    bool pause();
    bool reset();
    void stepInto();
    void stepOver();
    void loop();
    virtual bool isRunning() const;

    unsigned short stepInterval() const;
    void setStepInterval(unsigned short interval);
    bool isRealtime() const;
    void setRealtime(bool on);
    bool ensureVisible() const;
    void setEnsureVisible(bool on);

    bool isBreakpoint(AbstractBlock const* block) const;
    virtual void setBreakpoint(AbstractBlock const* block, bool on);
    bool hasBreakpoints() const;
    void removeAllBreakpoints();
    // Drops the breakpoints of blocks that are no longer in the diagram.
    void removeInvalidBreakpoints();

    bool isWatchpoint(AbstractWire const* wire) const;
    // Watches or releases the wire's whole net; only with a run.
    void setWatchpoint(AbstractWire* wire, bool on);
    virtual bool hasWatchpoints() const;
    virtual void removeAllWatchpoints();
    // Drops the watch points whose net no longer has exactly the wires it had.
    void removeInvalidWatchpoints(Sim const* run);
    // One present wire per watched net.
    QVector<AbstractWire*> watchedNetFirstWires() const;

    bool hasNet(AbstractWire const* wire) const;
    unsigned short netValue(AbstractWire const* wire) const;
    // What the pin shows: at a terminal of a bit register the 0 or 1 the register stores, at any
    // other pin the value of its net.
    unsigned short pinValue(AbstractPin const* pin) const;
    bool isNetForced(AbstractWire const* wire) const;
    bool hasNetChanged(AbstractWire const* wire) const;
    void forceNet(AbstractWire const* wire, unsigned short value);
    void unforceNet(AbstractWire const* wire);
    virtual bool hasForcedNets() const;
    virtual void unforceAllNets();

    unsigned romPercentage() const;
    unsigned ramPercentage() const;
    QTime runningTime() const;
    virtual GraphicsScene* lastEvalScene() const;
    QGraphicsItem* lastEvalItem() const;
    virtual AbstractBlock const* lastEvalBlock() const;

signals:
    // The publishing loop that `start` began has ended: a break, a pause or a stop.
    void finished();

private:
    // The stored run, or null; a tracked read.
    Sim* currentRun() const;
    // Every wire of the diagram, by serial number.
    QHash<std::uint64_t, AbstractWire*> wiresBySerial() const;
    // Every block of the diagram whose serial number is among the breakpoints.
    QVector<AbstractBlock const*> breakpointBlocks() const;

    Diagram* diagram = nullptr;
    std::unique_ptr<PermanentSimData> permanent;
    Cells::ValueCell<Sim*> current{nullptr};
};
