/*
 * Builds the password dialog and applies its choice to the application state. Three options select
 * a new, changed or removed password, and applyOption enables the fields each one needs. Update
 * narrows the options to the open file's state, and cmdReady_Click checks the input, writes
 * FilePassword and FileCrypted, reports and closes. Every way of closing runs done(), which shows
 * the home page again.
 */
#include "frmPass.h"

#include "AppContext.h"
#include "Controls.h"
#include "Navigator.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kvora {

namespace {

// Creates a masked text box for a field label: the label's text goes to makeTextBox, and the label
// becomes the box's buddy.
QLineEdit* passwordBox(QWidget* parent, const char* name, QLabel* label, TwRect at)
{
    QLineEdit* box = makeTextBox(parent, QLatin1String(name), label->text(), at);
    box->setEchoMode(QLineEdit::Password);
    label->setBuddy(box);
    return box;
}

} // namespace

frmPass::frmPass(AppContext& app, Navigator& navigator, QWidget* parent)
    : QDialog(parent), m_app(app), m_navigator(navigator)
{
    setObjectName(QStringLiteral("frmPass"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Deleted when closed, and non-modal, so the window behind it stays usable while it is open.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFont(uiFont());
    setBackground(this, LightGrey);
    // Design size in twips; fitLabelsToText may widen it later when the warning text needs more
    // room.
    setFixedSize(twipsToPixels(7035), twipsToPixels(5130));

    Shape1 = new QWidget(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setAccessibleName(QStringLiteral("Заголовок"));
    // A plain QWidget paints a style-sheet background only with WA_StyledBackground set; this
    // gives the dark title band behind Label1.
    Shape1->setAttribute(Qt::WA_StyledBackground);
    Shape1->setStyleSheet(
        QStringLiteral("background-color: rgb(0,0,128); border: 1px solid white;"));
    placeTw(Shape1, 0, 0, 7095, 495);
    Label1 = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Безопасность"),
                       {120, 0, 5895, 495});
    Label1->setFont(uiFont(18, true));
    setTextColour(Label1, Qt::white);
    Label2 = makeLabel(
        this, QStringLiteral("Label2"),
        QStringLiteral("Для ограничения доступа к вашему файлу используйте защиту паролем. При "
                       "его задании файл автоматически шифруется высокостойким шифровальным "
                       "механизмом. "),
        {120, 600, 6855, 495});
    Label2->setWordWrap(true);
    Label6 = makeLabel(this, QStringLiteral("Label6"), QStringLiteral("Выберите действие:"),
                       {120, 1200, 1575, 255});
    fitToText(Label6);

    opNewP = makeOption(this, QStringLiteral("opNewP"), QStringLiteral("новый пароль"),
                        {840, 1440, 1695, 255});
    opChangeP = makeOption(this, QStringLiteral("opChangeP"),
                           QStringLiteral("изменить существующий пароль"), {840, 1680, 3375, 255});
    opDelP = makeOption(this, QStringLiteral("opDelP"), QStringLiteral("удалить пароль"),
                        {840, 1920, 4215, 255});

    Label3 = makeLabel(this, QStringLiteral("Label3"),
                       QStringLiteral("Внимание! Убедитесь, что вводите данные в нужном регистре "
                                      "и на нужном языке!"),
                       {120, 2400, 6735, 255});
    fitToText(Label3);
    lblOldP = makeLabel(this, QStringLiteral("lblOldP"), QStringLiteral("Старый пароль:"),
                        {120, 2760, 1335, 255});
    txtOldP = passwordBox(this, "txtOldP", lblOldP, {1440, 2760, 5055, 285});
    lblNewP = makeLabel(this, QStringLiteral("lblNewP"), QStringLiteral("Новый пароль:"),
                        {120, 3240, 1215, 255});
    txtNewP = passwordBox(this, "txtNewP", lblNewP, {1440, 3240, 5055, 285});
    lblConfP = makeLabel(this, QStringLiteral("lblConfP"), QStringLiteral("Подтверждение:"),
                         {120, 3720, 1455, 255});
    txtConfP = passwordBox(this, "txtConfP", lblConfP, {1440, 3720, 5055, 285});

    Line1 = makeShape(this, QStringLiteral("Line1"), QStringLiteral("Линия"), Qt::gray, {});
    // One pixel high, running from 120 to 6840 twips; set directly because makeShape was given an
    // empty rectangle.
    Line1->setGeometry(twipsToPixels(120), twipsToPixels(4560), twipsToPixels(6840 - 120), 1);

    cmdReady = makeButton(this, QStringLiteral("cmdReady"), QStringLiteral("Готово"),
                          {3600, 4680, 1335, 375});
    cmdReady->setDefault(true);
    cmdCancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Отмена"),
                           {5520, 4680, 1335, 375});
    // Not auto-default, so Enter still triggers cmdReady while Cancel has the focus.
    cmdCancel->setAutoDefault(false);

    // The design state: a new password, the old-password field off.
    opNewP->setChecked(true);
    // applyOption runs before the toggled connections exist, so the first enabled states are set
    // directly.
    applyOption();
    for (QRadioButton* button : {opNewP, opChangeP, opDelP})
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            // Each change also emits toggled(false) for the option turned off; only the option
            // turned on reacts, so applyOption runs once per change.
            if (on)
                applyOption();
        });
    connect(cmdReady, &QPushButton::clicked, this, &frmPass::cmdReady_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);

    fitLabelsToText();
    setWindowTitle(QStringLiteral("Служба безопасности ") + AppTitle);
}

// Example: if the widest label ends at pixel 110 and the boxes start at 96, fieldLeft becomes 115
// and each box narrows by 19 pixels on its left side.
void frmPass::fitLabelsToText()
{
    // The field labels may need more room than their design width in this font: the fields
    // then start after the widest label and keep their right edge.
    int fieldLeft = txtOldP->x();
    for (QLabel* label : {lblOldP, lblNewP, lblConfP}) {
        fitToText(label);
        fieldLeft = std::max(fieldLeft, label->geometry().right() + 5);
    }
    for (QLineEdit* box : {txtOldP, txtNewP, txtConfP})
        box->setGeometry(fieldLeft, box->y(), box->geometry().right() + 1 - fieldLeft,
                         box->height());
    // The warning line is one line long; the window widens rather than cut it.
    const int needed = Label3->geometry().right() + twipsToPixels(120);
    if (needed > width()) {
        setFixedWidth(needed);
        // The title band is widened too, so it still overhangs the window's right edge.
        Shape1->resize(needed + 4, Shape1->height());
    }
}

// A protected file cannot get a new password, and a plain one has nothing to change or remove, so
// those options are disabled. Nothing re-enables them, because each opening makes a new dialog;
// applyOption then matches the fields to the option now checked.
void frmPass::Update()
{
    if (m_app.state.FileCrypted) {
        opNewP->setEnabled(false);
        opDelP->setChecked(false);
        opChangeP->setChecked(true);
    } else {
        opChangeP->setEnabled(false);
        opDelP->setEnabled(false);
        opNewP->setChecked(true);
    }
    applyOption();
}

// New: old field off, new and confirm on. Change: all on. Remove: old field on, new and confirm
// off.
void frmPass::applyOption()
{
    const bool old = !opNewP->isChecked();
    const bool fresh = !opDelP->isChecked();
    lblOldP->setEnabled(old);
    txtOldP->setEnabled(old);
    lblNewP->setEnabled(fresh);
    txtNewP->setEnabled(fresh);
    lblConfP->setEnabled(fresh);
    txtConfP->setEnabled(fresh);
}

// The mismatch is checked before emptiness, so two empty fields give the empty-password message.
bool frmPass::newPasswordAccepted()
{
    if (txtConfP->text() != txtNewP->text()) {
        m_app.dialogs.message(QStringLiteral("Обнаружено несовпадение введенного пароля и его "
                                             "подтверждения. Повторите ввод."),
                              MsgIcon::Exclamation);
        return false;
    }
    // The cipher needs at least one character, so a protected file always has a password.
    if (txtNewP->text().isEmpty()) {
        m_app.dialogs.message(QStringLiteral("Пароль не может быть пустым."), MsgIcon::Information);
        return false;
    }
    return true;
}

// Each branch returns early when a check fails, leaving the dialog open with its input; only
// success shows a message and closes.
void frmPass::cmdReady_Click()
{
    AppState& state = m_app.state;
    QString success;
    if (opNewP->isChecked()) {
        if (!newPasswordAccepted())
            return;
        // These state changes take effect when the file is next saved, as the success message
        // tells the user.
        state.FileCrypted = true;
        state.FilePassword = txtNewP->text();
        success = QStringLiteral("Пароль успешно активирован. Чтобы сохранить все изменения, "
                                 "сохраните Ваш файл.");
    } else if (opChangeP->isChecked()) {
        // The old password must match state.FilePassword exactly, case included.
        if (state.FilePassword != txtOldP->text()) {
            m_app.dialogs.message(QStringLiteral("Неправильно введен старый пароль! Убедитесь, "
                                                 "что вводите его в нужном регистре и на нужном "
                                                 "языке!"),
                                  MsgIcon::Information);
            return;
        }
        if (!newPasswordAccepted())
            return;
        // FileCrypted is already true for this option, so only the password changes.
        state.FilePassword = txtNewP->text();
        success = QStringLiteral("Пароль успешно изменен. Чтобы сохранить все изменения, "
                                 "сохраните Ваш файл.");
    } else {
        if (state.FilePassword != txtOldP->text()) {
            m_app.dialogs.message(QStringLiteral("Неправильно введен пароль! Убедитесь, что "
                                                 "вводите его в нужном регистре и на нужном "
                                                 "языке!"),
                                  MsgIcon::Information);
            return;
        }
        // Removing needs only the current password; the new and confirm fields are disabled and
        // ignored.
        state.FilePassword.clear();
        state.FileCrypted = false;
        success = QStringLiteral("Пароль успешно удален. Чтобы сохранить все изменения, "
                                 "сохраните Ваш файл.");
    }
    m_app.dialogs.message(success, MsgIcon::Information);
    close();
}

void frmPass::done(int result)
{
    // Every way of closing the dialog ends here; the home page comes back.
    QDialog::done(result);
    m_navigator.showHome(this);
}

} // namespace kvora
