/*
 * Asks the paste question in a blocking message box and reduces the answer to a bool, with Yes as
 * the default button.
 */
#include "EditorDialogs.h"

#include <QMessageBox>
#include <QWidget>

// A parent that is not a widget makes the cast yield null, and the box then opens without a
// parent.
EditorDialogs::EditorDialogs(QObject* parent)
    : QObject(parent)
    , window(qobject_cast<QWidget*>(parent))
{
}

bool EditorDialogs::askRenamePastedNets()
{
    QMessageBox::StandardButton const answer =
        QMessageBox::question(window, tr("VazirLab"),
                              tr("Во вставляемом фрагменте обнаружены названия сетей,\n"
                                 "совпадающие с названиями сетей на диаграмме.\n"
                                 "Переименовать сети вставляемого фрагмента?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    return answer == QMessageBox::Yes;
}
