#pragma once

#include <QHash>
#include <QPair>
#include <QPointer>
#include <QWidget>

class ConstSelectingDialog;
class Database;
class Diagram;

// Where diagram items let the user pick a named constant, an input register or an output register
// of the diagram's target. One chooser dialog per kind, device type and database language is built
// from the target database on first use and kept for the rest of the run, so it reopens with the
// groups the user left expanded; its window geometry, splitter and columns are kept in the
// settings (DialogSelectReg), shared by all kinds. GUI thread only.
class RegisterConstantChooser {
public:
    // `window` parents the dialogs and owns them as their Qt parent; a chooser that goes first
    // deletes the dialogs it made. `database` is the target database to read (the program's own
    // by default).
    RegisterConstantChooser(Diagram* diagram, QWidget* window, Database const* database = nullptr);
    ~RegisterConstantChooser();
    RegisterConstantChooser(RegisterConstantChooser const&) = delete;
    RegisterConstantChooser& operator=(RegisterConstantChooser const&) = delete;

    // Each opens the list with the record `id` preselected when it exists (an id of no record,
    // such as all bits set, preselects nothing). Accepted: true, and `id` holds the chosen record's
    // id. Cancelled: false, `id` unchanged. A database failure is thrown as Database::Exception.
    bool chooseConstant(unsigned int& id);
    // Only registers that can be read are choosable.
    bool chooseInputRegister(unsigned int& id);
    // Only registers that can be written are choosable.
    bool chooseOutputRegister(unsigned int& id);
    // The same for callers that hold the id behind a pointer, which must not be null.
    bool chooseInputRegister(unsigned int* id);
    bool chooseOutputRegister(unsigned int* id);

private:
    enum class Kind { Constant, InputRegister, OutputRegister };
    // Device type and language.
    using Key = QPair<unsigned short, int>;
    // Guarded, since the window may delete the dialogs first.
    using Cache = QHash<Key, QPointer<ConstSelectingDialog>>;

    bool choose(Kind kind, unsigned int& id);
    ConstSelectingDialog* dialogOf(Kind kind);
    ConstSelectingDialog* createDialog(Kind kind, unsigned short deviceType, int language) const;
    Cache& cacheOf(Kind kind);

    QPointer<QWidget> const window;
    Diagram* const diagram;
    Database const* const database;
    Cache constants;
    Cache inputRegisters;
    Cache outputRegisters;
};
