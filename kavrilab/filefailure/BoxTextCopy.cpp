#include "BoxTextCopy.h"

#include "PathDisplay.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>

namespace {

// A label's selection as its copy reads: a copy has line feeds where the selection has the
// separators of paragraphs and lines, and spaces for no-break spaces.
QString asCopied(QString selection)
{
    return selection.replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
        .replace(QChar::LineSeparator, QLatin1Char('\n'))
        .replace(QChar::Nbsp, QLatin1Char(' '));
}

// Whether `copied` is the selection of a label in a message box on the screen.
bool copiedFromABox(QString const& copied)
{
    for (QWidget* const widget : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QMessageBox*>(widget) || !widget->isVisible())
            continue;
        for (QLabel const* const label : widget->findChildren<QLabel*>()) {
            if (label->hasSelectedText() && asCopied(label->selectedText()) == copied)
                return true;
        }
    }
    return false;
}

void keepCopyAsGiven(QClipboard::Mode mode)
{
    QClipboard* const clipboard = QGuiApplication::clipboard();
    QString copied = clipboard->text(mode);
    if (!copied.contains(PathDisplay::breakOpportunity) || !copiedFromABox(copied))
        return;
    // The replaced copy has no spaces left, so the change it makes ends here.
    clipboard->setText(copied.remove(PathDisplay::breakOpportunity), mode);
}

} // namespace

void BoxTextCopy::keepAsGiven(QObject* context)
{
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, context, &keepCopyAsGiven);
}
