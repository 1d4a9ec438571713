#pragma once

#include <QDate>
#include <QString>

class QComboBox;
class Settings;

// How often the start-up check runs: the CheckForUpdates/Frequency setting with its four stored
// texts ("Always", "OnceAWeek", "OnceAMonth", "Never"; any other text behaves as "Always"), and
// CheckForUpdates/LastDate, the ISO date of the last check that got an answer.
namespace UpdateCheck {

QString defaultFrequency();

// Whether the start-up check is due on `today`: always for a LastDate that is no ISO date,
// otherwise from the date the frequency gives on.
bool isDue(Settings const& settings, QDate const& today = QDate::currentDate());

// Sets LastDate to `today`, marking it to be saved even when it held that date already.
void storeCheckDate(Settings& settings, QDate const& today = QDate::currentDate());

// The four choices in their order, with the stored one (or the first) selected.
void fillFrequencyComboBox(QComboBox* comboBox, Settings const& settings);
// Writes the combo box's choice (the first for no current item) only when it differs.
void storeFrequency(QComboBox const* comboBox, Settings& settings);

} // namespace UpdateCheck
