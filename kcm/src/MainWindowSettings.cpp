/*
 * Moves the bus settings between the platform's settings store and their cells. Loading fills each
 * cell from its key or a default and leaves the changed flags alone; saving hands on just the
 * flagged cells, so untouched keys are not rewritten.
 */
#include "MainWindowSettings.h"

#include "SettingsFile.h"

#include <QSettings>

namespace {

constexpr int kDefaultCanMode = 1;
constexpr int kDefaultLinMode = 5216;

template <class T>
void loadSetting(QSettings const& store, MainWindow::Impl::Settings::Cell<T>& cell, QVariant const& fallback)
{
    QVariant stored = store.value(cell.key, fallback);
    // A store kept as text gives "5216" as a string, which converts to the int. Text such as "abc"
    // gives 0, not the fallback, which serves missing keys only.
    if (!stored.convert(qMetaTypeId<T>()))
        stored = QVariant::fromValue(T{});
    cell.set(stored.value<T>());
}

template <class T>
void saveSetting(SettingsFile& file, MainWindow::Impl::Settings::Cell<T> const& cell)
{
    if (cell.changed)
        file.setValue(cell.key, cell.get());
}

} // namespace

void MainWindow::Impl::Settings::load()
{
    // This opens the store by the application's organisation and name, which must be set before.
    QSettings store;
    loadSetting(store, mode, QStringLiteral("CAN"));
    loadSetting(store, rateCan, kDefaultCanMode);
    loadSetting(store, rateLin, kDefaultLinMode);
    loadSetting(store, listenOnly, false);
    loadSetting(store, autoBaud, true);
}

void MainWindow::Impl::Settings::save(SettingsFile& file) const
{
    saveSetting(file, mode);
    saveSetting(file, rateCan);
    saveSetting(file, rateLin);
    saveSetting(file, listenOnly);
    saveSetting(file, autoBaud);
}

bool MainWindow::Impl::Settings::isLin() const
{
    return mode.get() == QLatin1String("LIN");
}
