#pragma once

#include <QMap>
#include <QStringList>

#include <string>

// The "make-sfx" command: builds an uploader without a window.
//
//   kavrilab make-sfx --kvx <kvx> [--kfd <kfd>] --parameters <txt> --sfx <sfx> [--no-optimization]

// The command on the program's option map (docopt keys to their values): the stub is the kxsfx
// file beside the running program, the paths go to the library as typed, and the diagram is
// optimised unless "--no-optimization" is given. Failures leave it as Sfx exceptions; a failure of
// a file names the file and the reason beside its text.
void makeSfxCommand(QMap<std::string, QStringList> const& options);
