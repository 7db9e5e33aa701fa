/*
 * Carries out the open and create steps that need no screen. A file is read or created under a
 * progress window, then made the current file with its protection and stamp, and the home page is
 * shown with the file's name in its caption. StampAfterRead splits stamping in two: stat facts are
 * noted when it is made, and take() hashes the file only while those facts still hold.
 * RunReportingFailures turns an escaping std::exception into a message.
 */
#include "shell/OpenCommands.h"

#include "core/AppContext.h"
#include "core/ProgressShown.h"
#include "shell/Navigator.h"
#include "storage/DataFile.h"
#include "storage/FileStamp.h"
#include "storage/Files.h"
#include "storage/SealedBudgets.h"
#include "storage/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <exception>
#include <sys/stat.h>

namespace kvora {

namespace {

void showHomeFor(Navigator& navigator, const QString& name)
{
    // Passing null hides no window; a calling screen hides itself afterwards.
    navigator.showHome(nullptr);
    navigator.setHomeCaption(CaptionFor(name));
}

// A budget remembered as sealed that opens in a weaker form was replaced: the user hears of it,
// and a protected one is sealed again at its next save unless the password dialog says otherwise.
// The settings are written with the last file, after the open.
void noticeLostSealing(AppContext& app)
{
    const AppState& state = app.budget.state();
    // When no sealed form is remembered for this file, the current form is remembered and nothing
    // is reported.
    if (!WasSealedBefore(state)) {
        RememberSealing(app.budget);
        return;
    }
    const QString before = QStringLiteral("Этот файл был сохранён с надёжным шифрованием, а "
                                          "сейчас он ");
    const QString replaced =
        QStringLiteral(". Возможно, его заменили старой копией или подменили.") + CrLf2;
    // The file opened with the simple cipher, so its password is kept and the Sealed format is
    // set, which seals it again at the next save.
    if (state.FileCrypted) {
        app.budget.setProtection(state.FilePassword, CipherFormat::Sealed);
        app.dialogs.message(before + QStringLiteral("зашифрован простым шифрованием") + replaced +
                                QStringLiteral("При следующем сохранении файл снова будет "
                                               "зашифрован надёжно. Если вам нужно простое "
                                               "шифрование, снимите отметку \"Надёжное "
                                               "шифрование\" в окне \"Безопасность...\" меню "
                                               "\"Инструменты\"."),
                            MsgIcon::Exclamation);
    } else {
        app.dialogs.message(before + QStringLiteral("не защищён паролем") + replaced +
                                QStringLiteral("Чтобы снова защитить файл, задайте пароль в окне "
                                               "\"Безопасность...\" меню \"Инструменты\"."),
                            MsgIcon::Exclamation);
    }
}

} // namespace

QString CaptionFor(const QString& file)
{
    return FileNamePart(file) + QStringLiteral(" - ") + AppTitle;
}

void RunReportingFailures(AppContext& app, const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& failure) {
        app.dialogs.message(QStringLiteral("Неожиданная ошибка: ") +
                                QString::fromLocal8Bit(failure.what()),
                            MsgIcon::Exclamation);
    }
}

StampAfterRead::StampAfterRead(const QString& path) : m_path(path), m_before(factsOf(path)) {}

StampAfterRead::Facts StampAfterRead::factsOf(const QString& path)
{
    struct stat status = {};
    // A failed stat, such as for a missing file, gives facts with exists false, which never match,
    // so take() then gives the stamp no file has.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {true, status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

std::optional<FileStamp> StampAfterRead::take() const
{
    // The change time is compared too, so a write that restores the size and the modification time
    // still counts as a change.
    const auto same = [](const Facts& a, const Facts& b) {
        const auto sameTime = [](const timespec& x, const timespec& y) {
            return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec;
        };
        return a.exists && b.exists && a.device == b.device && a.inode == b.inode &&
               a.size == b.size && sameTime(a.modified, b.modified) &&
               sameTime(a.changed, b.changed);
    };
    // Checked before hashing, so a file that has already changed is not read in full for nothing.
    if (!same(m_before, factsOf(m_path)))
        return FileStamp{-1, {}, {}};
    const std::optional<FileStamp> stamp = StampOf(m_path);
    // A write while the hash was read makes it stand for no content the program knows.
    if (!same(m_before, factsOf(m_path)))
        return FileStamp{-1, {}, {}};
    return stamp;
}

bool OpenOntoHome(AppContext& app, Navigator& navigator, QWidget* owner, const QString& name,
                  const QString& password, Stamping stamping)
{
    // Taken before the reading, so that a write meanwhile is noticed at the next save rather
    // than missed.
    const std::optional<FileStamp> stamp =
        stamping == Stamping::BeforeRead ? StampOf(name) : std::nullopt;
    std::optional<CipherFormat> format;
    {
        // The inner scope closes the progress window before the home page and any message appear.
        const ProgressShown shown(app.progress, owner,
                                  password.isEmpty() ? QStringLiteral("Открытие файла...")
                                                     : QStringLiteral("Декодирование файла..."));
        format = OpenDataFile(app, name, password);
    }
    // No format means the open failed and has already been reported.
    if (!format)
        return false;
    // Protection and file are set only after a successful read, so a failed open leaves the
    // previous ones. This runs before noticeLostSealing, which may replace the format with Sealed.
    app.budget.setProtection(password, *format);
    app.budget.setCurrentFile(name);
    app.budget.setCurrentFileStamp(stamp);
    showHomeFor(navigator, name);
    // Runs after the home page is shown, so its message appears over the home page.
    noticeLostSealing(app);
    return true;
}

bool CreateOntoHome(AppContext& app, Navigator& navigator, QWidget* owner, const QString& name)
{
    {
        const ProgressShown shown(app.progress, owner, QStringLiteral("Создание файла..."));
        // Returning from inside the scope still closes the progress window first.
        if (!CreateDataFile(app, name))
            return false;
    }
    app.budget.setCurrentFile(name);
    // The stamp is taken after the create, so the freshly written file is the baseline for the
    // next save.
    app.budget.setCurrentFileStamp(StampOf(name));
    showHomeFor(navigator, name);
    return true;
}

void RememberLastFile(AppContext& app, const QString& name)
{
    // Absolute, so the file is found again whatever folder the program is started from.
    app.budget.setLastFile(QDir::cleanPath(QFileInfo(name).absoluteFilePath()));
    // This write also stores whatever noticeLostSealing recorded during the open.
    WriteSettings(app.budget, app.dialogs);
}

} // namespace kvora
