#pragma once

class Updater;

// Something that shows the state of an `Updater`. Attached and detached by the updater itself
// (`Updater::addObserver`, `Updater::removeObserver`); an observer destroyed while attached detaches
// itself.
class UpdaterObserver {
public:
    UpdaterObserver() = default;
    virtual ~UpdaterObserver();
    UpdaterObserver(UpdaterObserver const&) = delete;
    UpdaterObserver& operator=(UpdaterObserver const&) = delete;

    void setUpdater(Updater* updater) { _updater = updater; }
    Updater* updater() const { return _updater; }

    // Called after every change of the attached updater's state, and after attaching and detaching.
    virtual void updaterStateChanged() {}

protected:
    // The state the observer showed last; 0 before it showed any.
    int shownState = 0;

private:
    Updater* _updater = nullptr;
};
