/*
 * Keeps one row per identifier, remote flag and format, and keeps the map and the table in the
 * same order. append() finds or makes the row of a frame and updates its cells; the display action
 * registered with the row then writes them to the item. Each item also carries its key, which
 * leads from the item back to the row.
 */
#include "CanMonRows.h"

#include "CellCounters.h"

#include <QTreeWidget>

#include <algorithm>

CanMon::Impl::Rows::Rows(CanMon::Impl* impl)
    : impl(impl)
{
}

CanMon::Impl::Rows::~Rows()
{
    // Deleting a tree item also takes it out of its tree, so the table needs no separate call.
    for (auto const& [key, row] : rowMap.ref())
        delete row->item;
}

std::shared_ptr<GridRow> CanMon::Impl::Rows::makeRow(RowKey const& key, long time)
{
    auto row = std::make_shared<GridRow>();
    // append() subtracts this from the same time, so a row's first period is 0.
    row->lastTime = time;
    auto* item = new QTreeWidgetItem(0);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setData(0, Qt::UserRole, QVariantList{std::get<0>(key), std::get<1>(key), std::get<2>(key)});
    for (int column = 0; column < impl->table->columnCount(); ++column) {
        item->setData(column, Qt::TextAlignmentRole, int(Qt::AlignRight));
        item->setData(column, Qt::FontRole, impl->font);
    }
    row->item = item;
    rowMap.modify([&](RowMap& map) { map.emplace(key, row); });
    RowMap const& map = rowMap.ref();
    // The key is already in the map, so its distance from the beginning is its place in the table:
    // 0x200 added between 0x100 and 0x300 gets position 1.
    int position = static_cast<int>(std::distance(map.begin(), map.find(key)));
    impl->table->insertTopLevelItem(position, item);
    GridRow* shown = row.get();
    CanMon::Impl* core = impl;
    dependentData.registerAction([shown, core] { shown->display(core->numMode.get()); }, true);
    return row;
}

void CanMon::Impl::Rows::append(Device::Frame const& frame, long time)
{
    if (impl->paused.get())
        return;
    RowKey key{frame.id, frame.rtr, frame.eff};
    // Looked up in place: a copy of the map for every frame would cost as much as all the rows.
    RowMap const& map = rowMap.ref();
    auto found = map.find(key);
    std::shared_ptr<GridRow> row;
    if (found == map.end()) {
        row = makeRow(key, time);
    } else {
        row = found->second;
        row->fresh.set(false);
        // An unchecked row takes nothing from the frame, not even its time. After it is checked
        // again, the first period therefore spans the whole gap.
        if (!row->checked.get())
            return;
    }
    row->count.modify(incrementCounter);
    // Worked out before lastTime moves on: 1250 after 1200 gives 50.
    row->period.set(static_cast<int>(time - row->lastTime));
    row->lastTime = time;
    row->id.set(frame.id);
    row->eff.set(frame.eff);
    row->rtr.set(frame.rtr);

    QByteArray const previous = row->data.get();
    // The cut keeps every index below kHighlights, the length of the marks. The previous bytes
    // have to be read before the cell is overwritten.
    QByteArray const current = frame.data.left(GridRow::kHighlights);
    row->data.set(current);
    bool fresh = row->fresh.get();
    bool hold = impl->holdHighlights.get();
    row->highlights.modify([&](QVector<bool>& marks) {
        // With 11 22 before and 11 23 44 now, positions 1 and 2 are marked and position 0 is
        // cleared, unless highlights are held.
        for (int k = 0; k < current.size(); ++k) {
            // A position the previous frame did not have counts as changed.
            if (k >= previous.size() || current[k] != previous[k] || fresh)
                marks[k] = true;
            else if (!hold)
                marks[k] = false;
        }
    });
    impl->logFrame(frame, row->lastTime);
}

void CanMon::Impl::Rows::resetHighlights()
{
    QVector<bool> const cleared(GridRow::kHighlights, false);
    for (auto const& [key, row] : rowMap.ref()) {
        row->fresh.set(false);
        row->highlights.set(cleared);
    }
}

void CanMon::Impl::Rows::restoreCheckState(QTreeWidgetItem* item)
{
    QVariantList key = item->data(0, Qt::UserRole).toList();
    if (key.size() != 3)
        return;
    RowMap const& map = rowMap.ref();
    auto found = map.find(RowKey{key[0].toUInt(), key[1].toBool(), key[2].toBool()});
    if (found == map.end())
        return;
    Qt::CheckState state = found->second->checked.get() ? Qt::Checked : Qt::Unchecked;
    // Setting the state makes the table report a change; if that leads back here, the states now
    // agree and it ends.
    if (item->checkState(0) != state)
        item->setCheckState(0, state);
}
