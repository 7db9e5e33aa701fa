/*
 * Starts desktop programs and opens addresses for the rest of the program, and builds the
 * calculator, help and web page commands on top of that, reporting their failures through Dialogs.
 * SystemLauncher looks programs up on the PATH with QStandardPaths, starts them detached with
 * QProcess, and opens addresses through xdg-open when it is installed, else through
 * QDesktopServices. The three commands take any Launcher, so they work with whichever one is
 * passed in. A failure that only shows once xdg-open exits reaches the user through a callback run
 * later from the event loop.
 */
#include "shell/Launcher.h"

#include "core/AppState.h"
#include "core/Dialogs.h"
#include "storage/Files.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace kvora {

QString SystemLauncher::findProgram(const QString& name)
{
    return QStandardPaths::findExecutable(name);
}

bool SystemLauncher::startProgram(const QString& program, QString& error)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments({});
    // Detached, so the started program keeps running after the local QProcess is destroyed at
    // return, and nothing waits for it.
    if (process.startDetached())
        return true;
    error = process.errorString();
    // An empty or generic message from Qt is replaced by one that names the program.
    if (error.isEmpty() || error == QLatin1String("Unknown error"))
        error = QStringLiteral("Не удалось запустить программу ") + program + QLatin1Char('.');
    return false;
}

bool SystemLauncher::openUrl(const QUrl& url, std::function<void()> failed)
{
    // QDesktopServices starts xdg-open too, but never hears that it found no browser; its exit
    // code says so.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url);
    // Without a parent: a browser that xdg-open runs in the foreground outlives the program.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString()});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed](int exitCode, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || exitCode != 0)
                             failed();
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, failed](QProcess::ProcessError error) {
                         // Only a failure to start is handled here, since then finished never
                         // comes; a crash also emits finished, which reports it, and handling it
                         // here too would call failed twice.
                         if (error != QProcess::FailedToStart)
                             return;
                         failed();
                         process->deleteLater();
                     });
    // Starting is asynchronous, so true is returned before xdg-open has run; even its failure to
    // start reaches the caller only through failed.
    process->start();
    return true;
}

QUrl WebPageAddress(int n)
{
    // Any n other than 0 or 1, such as 2 or -1, gives the maker's home page.
    switch (n) {
    case 0:
        return QUrl(MakerSite + QStringLiteral("kvorase/"));
    case 1:
        return QUrl(MakerSite + QStringLiteral("kvorase/update.htm"));
    default:
        return QUrl(MakerSite);
    }
}

void RunCalculator(Launcher& launcher, Dialogs& dialogs)
{
    QString program;
    // The first name in CalculatorPrograms that resolves on the PATH wins, and the rest are not
    // tried.
    for (const QString& name : CalculatorPrograms) {
        program = launcher.findProgram(name);
        if (!program.isEmpty())
            break;
    }
    QString error;
    // The error ends up holding either the list of names looked for or startProgram's message; a
    // successful start returns without any dialog.
    if (program.isEmpty())
        error = QStringLiteral("Не найден ни один калькулятор: ") +
                CalculatorPrograms.join(QStringLiteral(", ")) + QLatin1Char('.');
    else if (launcher.startProgram(program, error))
        return;
    dialogs.message(QStringLiteral("Ошибка!") + CrLf2 + error, MsgIcon::Critical);
}

void OpenHelp(Launcher& launcher, Dialogs& dialogs, const QString& programFolder)
{
    const QString page = QDir(programFolder).filePath(QStringLiteral("Help/index.html"));
    if (!FileExists(page)) {
        dialogs.message(
            QStringLiteral("Ошибка при запуске справочной системы. Не найден файл index.html!"),
            MsgIcon::Exclamation);
        return;
    }
    // dialogs is captured by reference because this can run after OpenHelp has returned; page is
    // held by value.
    const auto failed = [&dialogs, page] {
        dialogs.message(QStringLiteral("Ошибка при запуске справочной системы!") + CrLf2 +
                            QStringLiteral("Не удалось открыть страницу: ") + page,
                        MsgIcon::Exclamation);
    };
    // False means no opener started at all, so the same message is shown at once instead of later.
    if (!launcher.openUrl(QUrl::fromLocalFile(page), failed))
        failed();
}

void OpenWebPage(Launcher& launcher, Dialogs& dialogs, int n)
{
    const QUrl address = WebPageAddress(n);
    // No program to open addresses with at all is the failure the Explorer message stands
    // for; a browser that cannot be found or started comes later.
    const auto failed = [&dialogs, address] {
        dialogs.message(QStringLiteral("Не удалось открыть страницу: ") + address.toString(),
                        MsgIcon::Exclamation);
    };
    // An immediate failure gets a different message from the later one carried by failed.
    if (!launcher.openUrl(address, failed))
        dialogs.message(QStringLiteral("Ошибка при запуске Explorer'a!"), MsgIcon::Exclamation);
}

} // namespace kvora
