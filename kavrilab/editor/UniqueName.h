#pragma once

#include <QString>

#include <functional>

// `base` when it is free, otherwise the first of base_1, base_2, ... that `isTaken` rejects.
QString makeUniqueName(QString const& base, std::function<bool(QString const&)> const& isTaken);
