#include "Launcher.h"

#include "AppState.h"
#include "Dialogs.h"
#include "Files.h"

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
    if (process.startDetached())
        return true;
    error = process.errorString();
    if (error.isEmpty() || error == QLatin1String("Unknown error"))
        error = QStringLiteral("Не удалось запустить программу ") + program + QLatin1Char('.');
    return false;
}

bool SystemLauncher::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

QUrl WebPageAddress(int n)
{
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
    for (const QString& name : CalculatorPrograms) {
        program = launcher.findProgram(name);
        if (!program.isEmpty())
            break;
    }
    QString error;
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
    if (!launcher.openUrl(QUrl::fromLocalFile(page)))
        dialogs.message(QStringLiteral("Ошибка при запуске справочной системы!") + CrLf2 +
                            QStringLiteral("Не удалось открыть страницу в браузере: ") + page,
                        MsgIcon::Exclamation);
}

void OpenWebPage(Launcher& launcher, Dialogs& dialogs, int n)
{
    if (!launcher.openUrl(WebPageAddress(n)))
        dialogs.message(QStringLiteral("Ошибка при запуске Explorer'a!"), MsgIcon::Exclamation);
}

} // namespace kvora
