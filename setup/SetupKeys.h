#pragma once
// Reading the [Setup] section of the setup data by key name.

#include "SetupState.h"

namespace setup {

inline QString SetupKeyText(const SetupState& state, const char* key, const QString& fallback = {})
{
    return state.SetupData.readString(QStringLiteral("Setup"), QLatin1String(key), fallback);
}

inline bool SetupKeyOn(const SetupState& state, const char* key, bool fallback = false)
{
    return state.SetupData.readBool(QStringLiteral("Setup"), QLatin1String(key), fallback);
}

inline qint64 SetupKeyInteger(const SetupState& state, const char* key, qint64 fallback)
{
    return state.SetupData.readInteger(QStringLiteral("Setup"), QLatin1String(key), fallback);
}

} // namespace setup
