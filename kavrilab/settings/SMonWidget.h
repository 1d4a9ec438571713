#pragma once

#include <QStringList>
#include <QTreeWidget>

class QSettings;
class QTreeWidgetItem;

namespace SMon {

// The state monitor's tree of published values: one item per name of a path, the value in the
// second column of the item its full path reaches. The header state and which items are expanded
// are kept in QSettings (group "SMon") from one monitor to the next. GUI thread only.
class Widget : public QTreeWidget {
public:
    explicit Widget(QWidget* parent = nullptr);
    ~Widget() override;

    // Shows `text` under `path` in every monitor tree that exists now.
    static void publish(QStringList const& path, QString const& text);

private:
    void showValue(QStringList const& path, QString const& text);
    // "" for the invisible root, else the parent's path, "/" and the item's name.
    QString itemPath(QTreeWidgetItem const* item) const;
    void storeExpanded(QSettings& settings, QTreeWidgetItem const* item) const;
};

} // namespace SMon
