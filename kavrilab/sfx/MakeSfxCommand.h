#pragma once

#include <QMap>
#include <QStringList>

#include <string>

// The "make-sfx" command: builds an uploader without a window.
//
//   kavrilab make-sfx --kvx <kvx> [--kfd <kfd>] --parameters <txt> --sfx <sfx> [--no-optimization]

// The command on the program's option map (docopt keys to their values): the stub is the kxsfx
// file beside the running program, the paths go to the library as typed, and the diagram is
// optimised unless "--no-optimization" is given. Failures leave it as Sfx exceptions.
void makeSfxCommand(QMap<std::string, QStringList> const& options);

// The command as the program runs it, on the arguments that follow "make-sfx": 0 when the uploader
// was written; 1 after printing "main:" and the failure's text to the debug stream, with the usage
// text too when the arguments do not match it.
int runMakeSfxCommand(QStringList const& arguments);
