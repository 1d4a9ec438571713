#include "FileDialog.h"

#include "FileListInLanguage.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace {

// The room a date of the language takes in the list: two-digit day, month and hour, and the
// afternoon mark where the language writes one.
int dateWidth(QTreeView const& list)
{
    QString const widest =
        QLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58)), QLocale::ShortFormat);
    int const margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    return list.fontMetrics().horizontalAdvance(widest) + 2 * margin;
}

// Qt's own dialog gives the dates a column, and the names a width, by which a date is cut in both
// languages: the date column is widened to a whole date (unless the user made it wider), and the
// dialog to show the columns whole, within its screen; what still does not fit comes off the
// names.
void fitColumns(QFileDialog& dialog)
{
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list)
        return;
    QHeaderView* header = list->header();
    header->resizeSection(FileListInLanguage::dateColumn,
                          std::max(header->sectionSize(FileListInLanguage::dateColumn), dateWidth(*list)));
    int overflow = header->length() - list->viewport()->width();
    if (overflow <= 0)
        return;
    QScreen const* screen = dialog.screen() ? dialog.screen() : QApplication::primaryScreen();
    int const room = screen ? screen->availableGeometry().right() - dialog.frameGeometry().right() : 0;
    int const wider = std::clamp(room, 0, overflow);
    dialog.resize(dialog.width() + wider, dialog.height());
    overflow -= wider;
    int const names = header->sectionSize(FileListInLanguage::nameColumn);
    header->resizeSection(FileListInLanguage::nameColumn, std::max(names - overflow, names / 2));
}

QString chosenFile(QWidget* parent, QString const& caption, QString const& path, QString const& filter,
                   QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, caption, path, filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setProxyModel(new FileListInLanguage(&dialog));
    // Once the dialog is shown and laid out.
    QTimer::singleShot(0, &dialog, [&dialog] { fitColumns(dialog); });
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace

QString FileDialog::openFileName(QWidget* parent, QString const& caption, QString const& path,
                                 QString const& filter)
{
    return chosenFile(parent, caption, path, filter, QFileDialog::AcceptOpen);
}

QString FileDialog::saveFileName(QWidget* parent, QString const& caption, QString const& path,
                                 QString const& filter)
{
    return chosenFile(parent, caption, path, filter, QFileDialog::AcceptSave);
}
