#include "shell/PasswordDialog.h"

#include "core/AppContext.h"
#include "look/Controls.h"
#include "shell/Navigator.h"
#include "storage/DataFileFormat.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kvora {

namespace {

// The words about the original cipher take one line more than the design gave them, and the
// choice of format a row of its own: the controls below move down by as much.
constexpr int TextRoom = 255;
constexpr int FormatRow = 480;

QLineEdit* passwordBox(QWidget* parent, const char* name, QLabel* label, TwRect at)
{
    QLineEdit* box = makeTextBox(parent, QLatin1String(name), label->text(), at);
    box->setEchoMode(QLineEdit::Password);
    label->setBuddy(box);
    return box;
}

} // namespace

PasswordDialog::PasswordDialog(AppContext& app, Navigator& navigator, QWidget* parent)
    : QDialog(parent), m_app(app), m_navigator(navigator)
{
    setObjectName(QStringLiteral("frmPass"));
    setUpPageDialog(this, 7035, 5130 + TextRoom + FormatRow);

    QWidget* band = makeShape(this, QStringLiteral("Shape1"), QStringLiteral("Заголовок"), Navy,
                              {0, 0, 7095, 495}, Qt::white);
    QLabel* heading = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Безопасность"),
                                {120, 0, 5895, 495});
    heading->setFont(uiFont(18, true));
    setTextColour(heading, Qt::white);
    // It says plainly what each cipher is worth.
    makeWrappingLabel(
        this, QStringLiteral("Label2"),
        QStringLiteral("Для ограничения доступа к вашему файлу используйте защиту паролем. "
                       "Надёжное шифрование не вскрыть без пароля; без него действует простое "
                       "шифрование: защищает от случайного просмотра, но не от знающего человека."),
        {120, 600, 6855, 495 + TextRoom});
    QLabel* choose = makeLabel(this, QStringLiteral("Label6"), QStringLiteral("Выберите действие:"),
                               {120, 1200 + TextRoom, 1575, 255});
    fitToText(choose);

    m_newOption = makeOption(this, QStringLiteral("opNewP"), QStringLiteral("новый пароль"),
                             {840, 1440 + TextRoom, 1695, 255});
    m_changeOption = makeOption(this, QStringLiteral("opChangeP"),
                                QStringLiteral("изменить существующий пароль"),
                                {840, 1680 + TextRoom, 3375, 255});
    m_removeOption = makeOption(this, QStringLiteral("opDelP"), QStringLiteral("удалить пароль"),
                                {840, 1920 + TextRoom, 4215, 255});

    QLabel* warning =
        makeLabel(this, QStringLiteral("Label3"),
                  QStringLiteral("Внимание! Убедитесь, что вводите данные в нужном регистре "
                                 "и на нужном языке!"),
                  {120, 2400 + TextRoom, 6735, 255});
    fitToText(warning);
    m_oldLabel = makeLabel(this, QStringLiteral("lblOldP"), QStringLiteral("Старый пароль:"),
                           {120, 2760 + TextRoom, 1335, 255});
    m_oldPassword = passwordBox(this, "txtOldP", m_oldLabel, {1440, 2760 + TextRoom, 5055, 285});
    m_newLabel = makeLabel(this, QStringLiteral("lblNewP"), QStringLiteral("Новый пароль:"),
                           {120, 3240 + TextRoom, 1215, 255});
    m_newPassword = passwordBox(this, "txtNewP", m_newLabel, {1440, 3240 + TextRoom, 5055, 285});
    m_confirmationLabel =
        makeLabel(this, QStringLiteral("lblConfP"), QStringLiteral("Подтверждение:"),
                  {120, 3720 + TextRoom, 1455, 255});
    m_confirmation =
        passwordBox(this, "txtConfP", m_confirmationLabel, {1440, 3720 + TextRoom, 5055, 285});
    // Ticked for a new password: only a user whose file must open in an older copy of the
    // program needs the original cipher, and unticks it.
    m_strong = makeCheckBox(this, QStringLiteral("chkStrong"),
                            QStringLiteral("Надёжное шифрование (файл не откроется в старых "
                                           "версиях Kvora)"),
                            true, {120, 4200 + TextRoom, 6735, 285});

    const int below = TextRoom + FormatRow;
    QWidget* line = makeShape(this, QStringLiteral("Line1"), QStringLiteral("Линия"), Qt::gray, {});
    line->setGeometry(twipsToPixels(120), twipsToPixels(4560 + below), twipsToPixels(6840 - 120),
                      1);

    QPushButton* ready = makeButton(this, QStringLiteral("cmdReady"), QStringLiteral("Готово"),
                                    {3600, 4680 + below, 1335, 375});
    ready->setDefault(true);
    QPushButton* cancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Отмена"),
                                     {5520, 4680 + below, 1335, 375});
    cancel->setAutoDefault(false);

    m_newOption->setChecked(true);
    applyOption();
    for (QRadioButton* button : {m_newOption, m_changeOption, m_removeOption})
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                applyOption();
        });
    connect(ready, &QPushButton::clicked, this, &PasswordDialog::applyChoice);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    fitFieldsToLabels();
    fitLabelTexts(this);
    // The warning line is one line long; the window widens rather than cut it.
    const int needed = warning->geometry().right() + twipsToPixels(120);
    if (needed > width()) {
        setFixedWidth(needed);
        band->resize(needed + 4, band->height());
    }
    setWindowTitle(QStringLiteral("Служба безопасности ") + AppTitle);
}

void PasswordDialog::fitFieldsToLabels()
{
    // The field labels may need more room than their design width in this font: the fields
    // then start after the widest label and keep their right edge.
    int fieldLeft = m_oldPassword->x();
    for (QLabel* label : {m_oldLabel, m_newLabel, m_confirmationLabel}) {
        fitToText(label);
        fieldLeft = std::max(fieldLeft, label->geometry().right() + 5);
    }
    for (QLineEdit* box : {m_oldPassword, m_newPassword, m_confirmation})
        box->setGeometry(fieldLeft, box->y(), box->geometry().right() + 1 - fieldLeft,
                         box->height());
}

void PasswordDialog::offerChoicesForOpenFile()
{
    // A new password starts strong; a protected file shows the format it is in.
    m_strong->setChecked(!m_app.budget.state().FileCrypted ||
                         m_app.budget.state().FileFormat == CipherFormat::Sealed);
    if (m_app.budget.state().FileCrypted) {
        m_newOption->setEnabled(false);
        m_removeOption->setChecked(false);
        m_changeOption->setChecked(true);
    } else {
        m_changeOption->setEnabled(false);
        m_removeOption->setEnabled(false);
        m_newOption->setChecked(true);
    }
    applyOption();
}

void PasswordDialog::applyOption()
{
    const bool old = !m_newOption->isChecked();
    const bool fresh = !m_removeOption->isChecked();
    m_oldLabel->setEnabled(old);
    m_oldPassword->setEnabled(old);
    m_newLabel->setEnabled(fresh);
    m_newPassword->setEnabled(fresh);
    m_confirmationLabel->setEnabled(fresh);
    m_confirmation->setEnabled(fresh);
    // A file without a password has no cipher to choose.
    m_strong->setEnabled(fresh);
}

bool PasswordDialog::newPasswordAccepted()
{
    if (m_confirmation->text() != m_newPassword->text()) {
        m_app.dialogs.message(QStringLiteral("Обнаружено несовпадение введенного пароля и его "
                                             "подтверждения. Повторите ввод."),
                              MsgIcon::Exclamation);
        return false;
    }
    // The cipher needs at least one character, so a protected file always has a password.
    if (m_newPassword->text().isEmpty()) {
        m_app.dialogs.message(QStringLiteral("Пароль не может быть пустым."), MsgIcon::Information);
        return false;
    }
    // The file keeps the password in its code page; a character it lacks would come back as
    // "?", and the password typed at the next opening would no longer match.
    if (StoredText(m_newPassword->text()) != m_newPassword->text()) {
        m_app.dialogs.message(QStringLiteral("Пароль может содержать только русские и латинские "
                                             "буквы, цифры и знаки препинания."),
                              MsgIcon::Exclamation);
        return false;
    }
    return true;
}

CipherFormat PasswordDialog::chosenFormat() const
{
    return m_strong->isChecked() ? CipherFormat::Sealed : CipherFormat::Original;
}

bool PasswordDialog::isFilePassword(const QString& typed) const
{
    // As the open/create screen takes it: a file written before the new password was refused
    // holds "?" for each character its code page lacks.
    return StoredText(typed) == m_app.budget.state().FilePassword;
}

void PasswordDialog::applyChoice()
{
    QString success;
    if (m_newOption->isChecked()) {
        if (!newPasswordAccepted())
            return;
        m_app.budget.setProtection(m_newPassword->text(), chosenFormat());
        success = QStringLiteral("Пароль успешно активирован. Чтобы сохранить все изменения, "
                                 "сохраните Ваш файл.");
    } else if (m_changeOption->isChecked()) {
        if (!isFilePassword(m_oldPassword->text())) {
            m_app.dialogs.message(QStringLiteral("Неправильно введен старый пароль! Убедитесь, "
                                                 "что вводите его в нужном регистре и на нужном "
                                                 "языке!"),
                                  MsgIcon::Information);
            return;
        }
        if (!newPasswordAccepted())
            return;
        m_app.budget.changePassword(m_newPassword->text(), chosenFormat());
        success = QStringLiteral("Пароль успешно изменен. Чтобы сохранить все изменения, "
                                 "сохраните Ваш файл.");
    } else {
        if (!isFilePassword(m_oldPassword->text())) {
            m_app.dialogs.message(QStringLiteral("Неправильно введен пароль! Убедитесь, что "
                                                 "вводите его в нужном регистре и на нужном "
                                                 "языке!"),
                                  MsgIcon::Information);
            return;
        }
        m_app.budget.setProtection(QString(), CipherFormat::Original);
        success = QStringLiteral("Пароль успешно удален. Чтобы сохранить все изменения, "
                                 "сохраните Ваш файл.");
    }
    m_app.dialogs.message(success, MsgIcon::Information);
    close();
}

void PasswordDialog::done(int result)
{
    // Every way of closing the dialog ends here; the home page comes back.
    QDialog::done(result);
    m_navigator.showHome(this);
}

} // namespace kvora
