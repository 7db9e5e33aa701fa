/*
 * Connects each command signal of the shared bars to the matching navigator call, so a window
 * built with the bars needs no handlers of its own for them.
 */
#include "shell/Navigator.h"

#include "shell/SharedBars.h"

#include <QMainWindow>

namespace kvora {

void answerSharedBars(const SharedBars* bars, Navigator& navigator)
{
    // The lambdas hold navigator by reference and live as long as bars, so navigator must outlive
    // the bars.
    QObject::connect(bars, &SharedBars::calculatorAsked,
                     [&navigator] { navigator.runCalculator(); });
    QObject::connect(bars, &SharedBars::barcodeCheckerAsked,
                     [bars, &navigator] { navigator.showBarcodeChecker(bars->window()); });
    QObject::connect(bars, &SharedBars::helpAsked, [&navigator] { navigator.openHelp(); });
    QObject::connect(bars, &SharedBars::webPageAsked,
                     [&navigator](int n) { navigator.openWebPage(n); });
    QObject::connect(bars, &SharedBars::aboutAsked, [&navigator] { navigator.showAbout(); });
}

} // namespace kvora
