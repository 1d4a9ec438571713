/*
 * Builds a small dialog around one line edit and lets OK close it only after checkAndAccept has
 * compared the cleaned text with the names of the side's pins. The same text() serves the check
 * and the caller, so the name checked is the name returned.
 */
#include "DialogPinText.h"

#include "items/AbstractCompositePin.h"
#include "items/CompositeSide.h"
#include "items/CompositeSideInfo.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

DialogPinText::DialogPinText(QString const& text, CompositeSide* side, QWidget* parent)
    : QDialog(parent)
    , side(side)
    , lineEdit(new QLineEdit(text, this))
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(side->staticInfo().renameDialogTitle());
    auto* layout = new QVBoxLayout(this);
    // Ties the dialog to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(lineEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { checkAndAccept(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString DialogPinText::text() const
{
    return lineEdit->text().simplified();
}

void DialogPinText::checkAndAccept()
{
    QString const name = text();
    for (AbstractCompositePin* pin : side->compositePins()) {
        // The qualified call bypasses any override and compares the name as AbstractCompositePin
        // itself gives it.
        if (pin->AbstractCompositePin::name() == name) {
            QMessageBox::critical(parentWidget(), windowTitle(), side->staticInfo().nameExistsMessage(),
                                  QMessageBox::Ok);
            // Returning without accept keeps the dialog open with the typed text for another try.
            return;
        }
    }
    accept();
}
