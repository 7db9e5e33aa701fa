#pragma once

// The steps of the start-up, noted as they are reached so that a slower start names the step
// that grew. Each mark writes "kvora.startup: <phase> <ms>" through the logging category
// "kvora.startup" (off unless QT_LOGGING_RULES turns it on), the time on the system's monotonic
// clock, which a benchmark reading the lines compares with its own. A profiler can cut its
// counts at every MarkStartUpPhase call.

namespace kvora {

enum class StartUpPhase
{
    ApplicationMade, // the display is open and the toolkit ready
    SplashDrawn,     // the splash stands on the screen
    HomeBuilt,       // the home page is made, hidden
    SettingsRead,
    FileOpened, // the command line's file is read onto the home page
    HomeDrawn   // the home page has been painted and sent to the screen
};

void MarkStartUpPhase(StartUpPhase phase);

} // namespace kvora
