/*
 * Works out when the start-up check falls due and moves the frequency between the settings and a
 * combo box. The table frequencyChoices ties the two together: a row's position is the combo box
 * index, and its first text is what the settings keep. isDue compares today with the date from
 * nextCheckDate, which for the weekly and monthly choices counts from the date storeCheckDate
 * wrote.
 */
#include "UpdateFrequency.h"

#include "settings/Settings.h"

#include <QComboBox>
#include <QCoreApplication>

#include <array>

namespace UpdateCheck {

namespace {

struct FrequencyChoice {
    char const* stored;
    char const* comboText;
};

// In combo-box order; the first is the default and stands for every unknown text.
std::array<FrequencyChoice, 4> const frequencyChoices{{
    {"Always", QT_TRANSLATE_NOOP("UpdateCheck", "При каждом запуске программы")},
    {"OnceAWeek", QT_TRANSLATE_NOOP("UpdateCheck", "Раз в неделю")},
    {"OnceAMonth", QT_TRANSLATE_NOOP("UpdateCheck", "Раз в месяц")},
    {"Never", QT_TRANSLATE_NOOP("UpdateCheck", "Не проверять")},
}};

int frequencyIndex(QString const& stored)
{
    for (std::size_t i = 0; i < frequencyChoices.size(); ++i) {
        if (stored == QLatin1String(frequencyChoices[i].stored))
            return static_cast<int>(i);
    }
    return 0;
}

QDate nextCheckDate(QString const& frequency, QDate const& last, QDate const& today)
{
    if (frequency == QLatin1String("OnceAWeek"))
        return last.addDays(7);
    // Calendar months, where a day the next month lacks becomes its last day: 31 January gives 28
    // February, or 29 in a leap year.
    if (frequency == QLatin1String("OnceAMonth"))
        return last.addMonths(1);
    // Counted from today and not from the last check, so isDue compares today with tomorrow and
    // finds the check not due.
    if (frequency == QLatin1String("Never"))
        return today.addDays(1);
    return today;
}

} // namespace

QString defaultFrequency()
{
    return QLatin1String(frequencyChoices[0].stored);
}

bool isDue(Settings const& settings, QDate const& today)
{
    QDate const last = QDate::fromString(settings.CheckForUpdates.LastDate.get(), Qt::ISODate);
    if (!last.isValid())
        return true;
    return today >= nextCheckDate(settings.CheckForUpdates.Frequency.get(), last, today);
}

void storeCheckDate(Settings& settings, QDate const& today)
{
    settings.CheckForUpdates.LastDate.set(today.toString(Qt::ISODate));
}

void fillFrequencyComboBox(QComboBox* comboBox, Settings const& settings)
{
    comboBox->clear();
    for (FrequencyChoice const& choice : frequencyChoices)
        comboBox->addItem(QCoreApplication::translate("UpdateCheck", choice.comboText));
    comboBox->setCurrentIndex(frequencyIndex(settings.CheckForUpdates.Frequency.get()));
}

void storeFrequency(QComboBox const* comboBox, Settings& settings)
{
    int const index = comboBox->currentIndex();
    bool const known = index >= 0 && index < static_cast<int>(frequencyChoices.size());
    QString const stored = QLatin1String(frequencyChoices[known ? static_cast<std::size_t>(index) : 0].stored);
    // An unknown text in the settings is shown as the first choice, so storing that choice
    // untouched replaces the text with "Always".
    if (stored != settings.CheckForUpdates.Frequency.get())
        settings.CheckForUpdates.Frequency.set(stored);
}

} // namespace UpdateCheck
