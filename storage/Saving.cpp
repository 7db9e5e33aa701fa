#include "storage/Saving.h"

#include "core/AppContext.h"
#include "core/ProgressShown.h"
#include "storage/BackupProtection.h"
#include "storage/Backups.h"
#include "storage/DataFileFormat.h"
#include "storage/FileStamp.h"
#include "storage/Files.h"
#include "storage/OriginalCipher.h"
#include "storage/SealedBudgets.h"
#include "storage/SealedFile.h"
#include "storage/Settings.h"

#include <QFileInfo>

namespace kvora {

namespace {

// The steps a save reports to the progress window. The window can show only at a step, so a long
// save shows it before its slow last part: the sync of a plain file, the write of a sealed one
// after its key derivation.
enum SaveStep
{
    Encoded = 1,
    Enciphered,
    SaveSteps,
};

// What the status line says of the copies given the present password, and of those that a save
// could not bring up to the budget's protection.
QStringList copiesNotes(const CopiesProtection& copies)
{
    QStringList notes;
    if (copies.unreadable > 0)
        notes.append(QStringLiteral("Резервные копии, которые не открываются текущим паролем, "
                                    "остались защищены слабее файла: %1.")
                         .arg(copies.unreadable));
    if (copies.rekeyed > 0)
        notes.append(
            QStringLiteral("Резервные копии переведены на новый пароль: %1.").arg(copies.rekeyed));
    if (copies.unwritten > 0)
        notes.append(QStringLiteral("Не удалось перезаписать резервные копии, защищённые слабее "
                                    "файла: %1 (%2).")
                         .arg(QString::number(copies.unwritten), copies.error));
    return notes;
}

// The key derivations of copies run aside, as the budget's own does.
KeyRunner asideOf(AppContext& app)
{
    return [&app](const std::function<void()>& derive) { app.progress.RunAside(derive); };
}

// What a save makes of another program's writes to the file it replaces: it asks before writing
// over them, at its start and again right before the new version takes the file's place, and
// keeps what the other program wrote as a backup copy first, so that no write is lost, however
// late it lands.
class OtherWrites
{
public:
    OtherWrites(AppContext& app, DiskAccess& disk)
        : m_app(app), m_disk(disk), m_path(app.budget.state().CurrentFile),
          m_known(app.budget.state().CurrentFileStamp), m_agreed(StampOf(m_path))
    {}

    // Before the save: false when the file is no longer what the program last read or wrote and
    // the user keeps the other program's version.
    bool agreedAtStart() { return !m_known || !m_agreed || *m_agreed == *m_known || ask(); }
    // The file, as agreed at the start, is kept as a backup copy.
    void keptAtStart() { m_kept = m_agreed; }
    // Whether the path is the link the program opened the budget through, whose file a save
    // writes; any other link is replaced itself, never written through.
    bool writesThroughLink() const
    {
        return m_known && !m_known->link.isEmpty() &&
               QFileInfo(m_path).symLinkTarget() == m_known->link;
    }
    // Right before the file is replaced: asks again when it changed meanwhile, and keeps another
    // program's version that no copy holds yet. False when the user keeps that version.
    bool agreedAtLastMoment(QStringList& notes)
    {
        for (;;) {
            // A file removed meanwhile is simply written again.
            const std::optional<FileStamp> now = StampOf(m_path);
            if (!now)
                return true;
            if (now != m_agreed) {
                if (!ask())
                    return false;
                m_agreed = now;
                m_askedLate = true;
            }
            const bool others = m_known ? *now != *m_known : m_askedLate;
            // A link the save replaces itself leaves the file it points to as it is.
            const bool replaced = now->link.isEmpty() || writesThroughLink();
            if (!others || !replaced || now == m_kept)
                return true;
            keep(notes);
            m_kept = now;
        }
    }

private:
    bool ask()
    {
        return m_app.dialogs.question(QStringLiteral("Файл ") + FileNamePart(m_path) +
                                          QStringLiteral(" был изменён другой программой после "
                                                         "того, как Kvora его открыла. Записать "
                                                         "ваши данные поверх него?"),
                                      MsgIcon::Exclamation, DefaultButton::No);
    }

    // Keeps the file as it stands as a backup copy, whatever the backup setting, with the
    // budget's protection as every copy.
    void keep(QStringList& notes)
    {
        const AppState& state = m_app.budget.state();
        QString error;
        const std::optional<QByteArray> bytes = ReadWholeFile(m_path, error);
        const std::optional<QString> copy =
            bytes ? KeepBackupCopy(state, m_path, *bytes, m_app.now(), error, m_disk)
                  : std::nullopt;
        if (!copy) {
            notes.append(QStringLiteral("Не удалось сохранить резервную копию: ") + error);
            return;
        }
        if (copy->isEmpty())
            return;
        notes.append(
            QStringLiteral("Файл, изменённый другой программой, сохранён как резервная копия."));
        notes += copiesNotes(
            ProtectCopyLikeBudget(state, *copy, m_app.sealCosts, asideOf(m_app), m_disk));
    }

    AppContext& m_app;
    DiskAccess& m_disk;
    QString m_path;
    // What the program last read or wrote, what the user agreed to write over, and what this
    // save kept as a copy.
    std::optional<FileStamp> m_known;
    std::optional<FileStamp> m_agreed;
    std::optional<FileStamp> m_kept;
    bool m_askedLate = false;
};

} // namespace

bool SaveDataFile(AppContext& app, const SafeWriting& how)
{
    const AppState& state = app.budget.state();
    bool declined = false;
    SafeWriting checked = how;
    checked.beforeReplace = [&how, &declined] {
        declined = how.beforeReplace && !how.beforeReplace();
        return !declined;
    };
    QString error;
    if (!state.FileCrypted) {
        // Encoded on its way to the disk: the record never stands in memory a second time.
        const auto write = [&](QIODevice& out) {
            if (!WriteDataFileBytes(out, app.budget.data(), state.FilePassword, false))
                return false;
            app.progress.SetProgress(SaveSteps, Encoded);
            return true;
        };
        if (!WriteFileSafely(state.CurrentFile, write, error, checked)) {
            if (!declined)
                app.dialogs.message(QStringLiteral("Ошибка при сохранении файла!") + CrLf2 + error,
                                    MsgIcon::Critical);
            return false;
        }
        app.budget.markSaved();
        return true;
    }

    // Enciphered straight from memory: the plain text and the password never reach the disk.
    QByteArray text = DataFileBytes(app.budget.data(), state.FilePassword, true);
    app.progress.SetProgress(SaveSteps, Encoded);
    const std::optional<QString> failure =
        state.FileFormat == CipherFormat::Sealed
            ? WriteSealed(
                  text, state.CurrentFile, state.FilePassword, app.sealCosts,
                  [&app] { app.progress.SetProgress(SaveSteps, Enciphered); },
                  [&app](const std::function<void()>& derive) { app.progress.RunAside(derive); },
                  checked)
            : WriteEnciphered(text, state.CurrentFile, state.FilePassword, checked);
    WipeBytes(text);
    if (failure) {
        if (!declined) {
            ReportCipherFailure(app.dialogs, *failure);
            app.dialogs.message(
                QStringLiteral("Возникла ошибка при шифровании файла. Файл не сохранен!"),
                MsgIcon::Critical);
        }
        return false;
    }
    app.budget.markSaved();
    return true;
}

SaveReport SaveBudget(AppContext& app, QObject* owner, DiskAccess& disk)
{
    OtherWrites others(app, disk);
    // Asked before the progress window shows, and before a backup copy is made of a file that
    // may be left as it is.
    if (!others.agreedAtStart())
        return {true, false, {}};
    const ProgressShown shown(app.progress, owner, QStringLiteral("Сохранение файла..."));
    // A copy that could not be kept never stops the save; the status line tells of it.
    SaveReport report;
    QString error;
    if (!BackUpBeforeSave(app.budget.state(), app.now(), error, disk))
        report.notes.append(QStringLiteral("Не удалось сохранить резервную копию: ") + error);
    else if (app.budget.state().BackupEnabled)
        others.keptAtStart();
    // Older copies would otherwise give away what the budget now keeps. They are brought up to
    // its protection before it is replaced: a save cut short in between leaves copies stronger
    // than the old budget, never a budget beside a weaker copy.
    const CopiesProtection copies =
        ProtectCopiesLikeBudget(app.budget.state(), app.sealCosts, asideOf(app), disk);
    report.notes += copiesNotes(copies);
    if (copies.unwritten == 0)
        app.budget.forgetFormerPasswords();
    bool declined = false;
    const auto lastMoment = [&] {
        declined = !others.agreedAtLastMoment(report.notes);
        return !declined;
    };
    report.saved = SaveDataFile(app, SafeWriting(disk, lastMoment, !others.writesThroughLink()));
    report.declined = declined;
    if (report.saved) {
        app.budget.setCurrentFileStamp(StampOf(app.budget.state().CurrentFile));
        // The settings remember whether the budget is sealed now, so that a weaker file put in
        // its place is noticed.
        if (RememberSealing(app.budget))
            WriteSettings(app.budget, app.dialogs);
    }
    return report;
}

} // namespace kvora
