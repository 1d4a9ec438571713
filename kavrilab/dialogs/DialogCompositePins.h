#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>

class CompositeSide;

// The pins of one composite side as a list of names, from which the user picks one; on the way the
// user may add, rename, remove and reorder entries. It never changes the diagram: it edits its own
// list and records every edit, which the caller carries out after acceptance.
class DialogCompositePins : public QDialog {
public:
    enum Operation { Append = 0, Rename = 1, Remove = 2, MoveUp = 3, MoveDown = 4 };

    // One recorded edit. `row` counts in the list as it stood just before the edit, -1 for
    // `Append`; `text` is the new name of `Append` and `Rename`.
    struct Edit {
        int operation;
        int row;
        QString text;
    };

    // Preselects the first pin named `initialName`, else the first pin. The side must outlive the
    // dialog.
    DialogCompositePins(QString const& initialName, CompositeSide* side, QWidget* parent);
    ~DialogCompositePins() override;

    QList<Edit> edits() const;
    // The current row's text, empty without a current row.
    QString currentPinName() const;

private:
    struct Impl;

    void updateButtons();
    void appendPin();
    void editPin();
    void removePin();
    void movePin(int by);
    // The name dialog's simplified text, or nothing when it was cancelled.
    bool askName(QString const& text, QString& name);

    std::unique_ptr<Impl> impl;
};
