#pragma once

#include <QDialog>
#include <QString>

#include <memory>

// The modeless search box of the main window: a text with a history of the last ten searched
// texts, and the options to match letter case and to search backward. It does not search itself:
// the find button moves the text to the top of the history and emits `find()`, and the window
// reads the text and the options. Closing only hides it, so text, options and history stay.
class DialogFind : public QDialog {
    Q_OBJECT

public:
    explicit DialogFind(QWidget* parent = nullptr);
    ~DialogFind() override;

    QString findText() const;
    bool isCaseSensitive() const;
    bool isBackward() const;
    void focusFindText();
    // Selects the whole text, so that typing replaces it.
    void selectFindText();

signals:
    void find();

private:
    void findPressed();

    struct Impl;
    std::unique_ptr<Impl> impl;
};
