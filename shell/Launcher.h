#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QUrl;

namespace kvora {

class Dialogs;

// The maker's web site and support address.
inline const QString MakerSite = QStringLiteral("http://www.talvenor.example/");
inline const QString SupportEmail = QStringLiteral("support@talvenor.example");
// Desktop calculators, in the order they are looked for on the PATH.
inline const QStringList CalculatorPrograms = {
    QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
    QStringLiteral("galculator"),       QStringLiteral("mate-calc"),
    QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};

// How the program reaches outside itself; tests put a recording stand-in in its place.
class Launcher
{
public:
    virtual ~Launcher() = default;

    // The full path of program found on the PATH, or "".
    virtual QString findProgram(const QString& name) = 0;
    // Starts program with no arguments and without a shell; false with error set on failure.
    virtual bool startProgram(const QString& program, QString& error) = 0;
    // Opens a web address or a local file in the desktop's program for it. False when no such
    // program could be started. When one started but then could not open the address (no
    // browser installed, say), failed runs later, from the event loop.
    virtual bool openUrl(const QUrl& url, std::function<void()> failed) = 0;
};

// The desktop's own: the PATH, QProcess, xdg-open and QDesktopServices.
class SystemLauncher : public Launcher
{
public:
    QString findProgram(const QString& name) override;
    bool startProgram(const QString& program, QString& error) override;
    bool openUrl(const QUrl& url, std::function<void()> failed) override;
};

// The address of the maker's web page n: 0 the product's page, 1 its update page, 2 the
// maker's home page.
QUrl WebPageAddress(int n);

// Starts the first desktop calculator found; reports a failure.
void RunCalculator(Launcher& launcher, Dialogs& dialogs);
// Opens "Help/index.html" of programFolder; reports a missing page or a failure to open it. A
// failure can come after the call returns, so dialogs must outlive the opening.
void OpenHelp(Launcher& launcher, Dialogs& dialogs, const QString& programFolder);
// Opens web page n; reports a failure, as OpenHelp does.
void OpenWebPage(Launcher& launcher, Dialogs& dialogs, int n);

} // namespace kvora
