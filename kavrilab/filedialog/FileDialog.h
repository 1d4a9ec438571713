#pragma once

#include <QString>

class QWidget;

// The program's file dialogs: those of QFileDialog's static functions, with the sizes and dates of
// the file list in the program's language when the dialog is Qt's own (see FileListInLanguage),
// its names, sizes, types and dates whole where it has room (see FileListColumns) and the entries
// of its side bar whole (see FileDialogSideBar).
// `path` is the folder to open in, or a file in it to propose; a relative one is taken in the
// working folder, or in the home folder where the working folder's name is not UTF-8 text. The
// dialogs list no file or folder whose name is not UTF-8 text, which Qt 5 leaves out of every
// listing. The chosen file, or an empty text when the dialog was cancelled.
class FileDialog {
public:
    static QString openFileName(QWidget* parent, QString const& caption, QString const& path,
                                QString const& filter);
    static QString saveFileName(QWidget* parent, QString const& caption, QString const& path,
                                QString const& filter);
};
