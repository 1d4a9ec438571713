#pragma once

class QObject;

// What a user copies from the text of a message box is the text as given. A box shows a path in
// its display form (PathDisplay), with zero-width spaces to break a long name at; Qt's label copies
// the text it shows, so a path selected in a box and pasted into a shell or a file dialog would
// name a file that is not there. Once the label's selection has gone to the clipboard or to the
// selection of the X server, the copy is replaced by the same text without those spaces (a
// zero-width space of a name's own goes with them). A copy made elsewhere in the program, or by
// another program, is left as it is.
class BoxTextCopy {
public:
    // Watches the copies from now on, for as long as `context` lives.
    static void keepAsGiven(QObject* context);
};
