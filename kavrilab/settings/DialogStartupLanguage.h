#pragma once

#include <QDialog>
#include <QList>
#include <QLocale>

#include <memory>

namespace Ui {
class DialogStartupLanguage;
}

// The first-start choice of the interface language among the languages of the target database.
class DialogStartupLanguage : public QDialog {
public:
    explicit DialogStartupLanguage(QList<QLocale::Language> const& languages, QWidget* parent = nullptr);
    ~DialogStartupLanguage() override;

    // Selects `language` when it is offered; otherwise the selection stays.
    void setLanguage(QLocale::Language language);
    // The selected language; QLocale::AnyLanguage when nothing is selected.
    QLocale::Language language() const;

private:
    std::unique_ptr<Ui::DialogStartupLanguage> _ui;
    QList<QLocale::Language> _languages;
};
