/*
 * Writes each start-up mark as a debug line carrying the phase's name and the steady clock's time
 * in milliseconds. Nothing is written unless debug output of this category is enabled.
 */
#include "app/StartUpPhases.h"

#include <QLoggingCategory>
#include <chrono>

namespace kvora {

namespace {

// Below-warning messages are off by default, so the marks stay silent unless logging rules enable
// them.
Q_LOGGING_CATEGORY(startUp, "kvora.startup", QtWarningMsg)

const char* phaseName(StartUpPhase phase)
{
    switch (phase) {
    case StartUpPhase::ApplicationMade:
        return "application-made";
    case StartUpPhase::SplashDrawn:
        return "splash-drawn";
    case StartUpPhase::HomeBuilt:
        return "home-built";
    case StartUpPhase::SettingsRead:
        return "settings-read";
    case StartUpPhase::FileOpened:
        return "file-opened";
    case StartUpPhase::HomeDrawn:
        return "home-drawn";
    }
    // Reached only by a value outside the enum, which prints an empty name.
    return "";
}

} // namespace

void MarkStartUpPhase(StartUpPhase phase)
{
    // Checked first, so the clock is not read when no one listens.
    if (!startUp().isDebugEnabled())
        return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Time since the steady clock's epoch, with three decimals, such as 1234.567. Only differences
    // between marks mean anything.
    qCDebug(startUp, "%s %.3f", phaseName(phase),
            std::chrono::duration<double, std::milli>(now).count());
}

} // namespace kvora
