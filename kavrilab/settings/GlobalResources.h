#pragma once

#include "filefailure/FileFailureCarrier.h"

#include <QObject>
#include <QString>

#include <exception>

// The program's one object for what touches the world outside the settings: the association of
// ".kfd" diagram files with this program in the user's desktop, and reading a whole UTF-8 text
// file. On Linux the association is the freedesktop one: a desktop entry naming the program and
// the MIME type "application/x-kfd", a shared-mime-info package that recognises diagram files by
// their name "*.kfd" alone, and the program's icon for both, all in the user's data folder
// (XDG_DATA_HOME, normally ~/.local/share). Nothing is written anywhere else. GUI thread only.
class GlobalResources : public QObject {
    Q_OBJECT

public:
    static GlobalResources* instance();

    ~GlobalResources() override;

    // The MIME type of diagram files and the file names of the two entries, below the data folder.
    static QString mimeType();
    static QString desktopEntryPath();
    static QString mimePackagePath();
    static QString iconPath();

    // True exactly when the three files are there with the content this program, at its present
    // path, writes; an association made for the program at another path counts as not set.
    bool isFileAssociationSet() const;
    // A file of the association that could not be written or removed, or its folder made.
    class ExceptionFileAssociation : public std::exception, public FileFailureCarrier {
    public:
        explicit ExceptionFileAssociation(FileFailure failure);
        char const* what() const noexcept override;
    };

    // Makes the user's desktop agree with `on`: writes the three files (enabling) or removes them
    // (disabling a complete association), then refreshes the desktop's caches with
    // update-desktop-database and update-mime-database when they are installed. Nothing happens
    // when the association is already as asked, so disabling a partial one removes nothing. The
    // first file that fails ends the change with `ExceptionFileAssociation`, before any cache is
    // refreshed; the files written before it stay.
    void setFileAssociation(bool on);

    // The whole file decoded as UTF-8 (a byte-order mark selects its encoding); an empty string
    // when the file cannot be opened or the path names no file (a folder, a named pipe, a socket
    // or a device, also behind a link).
    QString readTextFile(QString const& path) const;

private:
    GlobalResources() = default;
};
