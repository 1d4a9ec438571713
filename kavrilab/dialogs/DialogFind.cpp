/*
 * Connects the form's widgets to the dialog and keeps the combo box's item list as the search
 * history. A click on the find button goes to findPressed, which first reorders that list and then
 * emits find, so a receiver calling findText from its slot reads the text just searched.
 */
#include "DialogFind.h"

#include "ui_DialogFind.h"

#include "cells/CellDependentData.h"

#include <QLineEdit>

namespace {

constexpr int findHistorySize = 10;

} // namespace

struct DialogFind::Impl {
    Ui::DialogFind ui;
    CellDependentData actions;
};

DialogFind::DialogFind(QWidget* parent)
    : QDialog(parent)
    , impl(std::make_unique<Impl>())
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    Ui::DialogFind& ui = impl->ui;
    ui.setupUi(this);
    // The history is for picking, not for completing what is typed.
    ui.comboBox->setCompleter(nullptr);
    // The callback captures the dialog and sets the form's texts anew; the object holding it is a
    // member of the dialog's own Impl.
    impl->actions.registerAction([this] { impl->ui.retranslateUi(this); });
    // An empty text disables the button, which keeps empty entries out of the history.
    connect(ui.comboBox, &QComboBox::currentTextChanged, this,
            [this](QString const& text) { impl->ui.pushButtonFind->setEnabled(!text.isEmpty()); });
    connect(ui.pushButtonFind, &QPushButton::clicked, this, [this] { findPressed(); });
    connect(ui.pushButtonClose, &QPushButton::clicked, this, &QDialog::close);
    setFixedHeight(sizeHint().height());
}

DialogFind::~DialogFind() = default;

QString DialogFind::findText() const
{
    return impl->ui.comboBox->currentText();
}

bool DialogFind::isCaseSensitive() const
{
    return impl->ui.checkBoxCase->isChecked();
}

bool DialogFind::isBackward() const
{
    return impl->ui.checkBoxBackward->isChecked();
}

void DialogFind::focusFindText()
{
    impl->ui.comboBox->setFocus(Qt::OtherFocusReason);
}

void DialogFind::selectFindText()
{
    impl->ui.comboBox->lineEdit()->selectAll();
}

void DialogFind::findPressed()
{
    QComboBox* history = impl->ui.comboBox;
    // Copied first, because removing the current item below can change the text in the edit field.
    QString const text = history->currentText();
    // Runs from the end so that a removal does not shift the indexes still to be visited. The
    // comparison is exact, so texts differing only in case stay separate entries.
    for (int i = history->count() - 1; i >= 0; --i) {
        if (history->itemText(i) == text)
            history->removeItem(i);
    }
    history->insertItem(0, text);
    // With ten entries, a new text makes eleven and the oldest, at index 10, is dropped.
    while (history->count() > findHistorySize)
        history->removeItem(findHistorySize);
    history->setCurrentIndex(0);
    emit find();
}
