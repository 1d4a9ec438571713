/*
 * Fills a combo box with the offered languages in list order, so that a combo box index is also an
 * index into _languages, which setLanguage and language() both rely on.
 */
#include "DialogStartupLanguage.h"

#include "Language.h"

#include "ui_DialogStartupLanguage.h"

#include <QCoreApplication>

DialogStartupLanguage::DialogStartupLanguage(QList<QLocale::Language> const& languages, QWidget* parent)
    : QDialog(parent)
    , _ui(new Ui::DialogStartupLanguage)
    , _languages(languages)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    _ui->setupUi(this);
    setWindowTitle(QCoreApplication::applicationName());
    for (QLocale::Language language : _languages)
        _ui->comboBox->addItem(languageIcon(language), languageName(language));
    // Without English in the list, indexOf gives -1 and the selection stays.
    setLanguage(QLocale::English);
}

DialogStartupLanguage::~DialogStartupLanguage() = default;

void DialogStartupLanguage::setLanguage(QLocale::Language language)
{
    int const index = _languages.indexOf(language);
    if (index >= 0)
        _ui->comboBox->setCurrentIndex(index);
}

QLocale::Language DialogStartupLanguage::language() const
{
    int const index = _ui->comboBox->currentIndex();
    // An empty combo box has index -1, which must not reach at().
    if (index < 0 || index >= _languages.size())
        return QLocale::AnyLanguage;
    return _languages.at(index);
}
