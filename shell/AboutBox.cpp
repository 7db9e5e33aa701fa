/*
 * Builds the non-modal About window from fixed twip coordinates: a logo, version and update-stamp
 * lines, a description, the support address, a rule and a disclaimer. It then adds an OK button
 * that closes the window and a support button that shows supportText through the application's
 * message dialog. The window deletes itself when closed, so each opening constructs a new one, and
 * the update stamp is read from the budget's state at that moment.
 */
#include "shell/AboutBox.h"

#include "core/AppContext.h"
#include "look/Controls.h"
#include "shell/Launcher.h"

#include <QLabel>
#include <QPushButton>

namespace kvora {

AboutBox::AboutBox(AppContext& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("frmAbout"));
    // The window gets only a title and a close button, with no minimise or maximise, since its
    // size is fixed.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFont(uiFont());
    setBackground(this, Qt::white);
    setFixedSize(twipsToPixels(5835), twipsToPixels(4485));

    QLabel* logo = makeLabel(this, QStringLiteral("Image1"), QString(), {0, 0, 5310, 1995});
    logo->setAccessibleName(QStringLiteral("Talvenor Kvora"));
    logo->setPixmap(picture(QStringLiteral("logo")));

    // %3 appears twice, and QString::arg fills every occurrence of the lowest marker, so the build
    // shown is the revision: 2, 1 and 7 give "Версия 2.1.7  (Билд 7)".
    const QString version = QStringLiteral("Версия %1.%2.%3  (Билд %3)")
                                .arg(VersionMajor)
                                .arg(VersionMinor)
                                .arg(VersionRevision);
    makeLabel(this, QStringLiteral("lblVersion"), version, {1080, 2040, 4275, 225});
    makeLabel(this, QStringLiteral("lblRel"),
              QStringLiteral("Версия обновления: ") + m_app.budget.state().BuildStamp,
              {1080, 2280, 3975, 255});
    QLabel* description =
        makeLabel(this, QStringLiteral("lblDescription"),
                  QStringLiteral("Этот продукт предназначен для управления финансовыми делами "
                                 "пользователей. Компонент комплекса Domarix 2001."),
                  {120, 2520, 5685, 450});
    description->setWordWrap(true);
    QLabel* email = makeLabel(this, QStringLiteral("Метка1"),
                              QStringLiteral("E-mail  - ") + SupportEmail, {120, 3000, 2175, 255});
    // The address is wider than its label's design width; it must stay readable.
    fitToText(email);

    // The rule is created with an empty rectangle and placed in pixels below, so its height can be
    // a fixed two pixels rather than a twip size.
    QWidget* line =
        makeShape(this, QStringLiteral("Line1"), QStringLiteral("Линия"), Qt::black, {});
    // The rule is two pixels tall and starts one pixel above the 3360-twip mark, so it sits across
    // that mark; it spans from 120 to 5669 twips.
    line->setGeometry(twipsToPixels(120), twipsToPixels(3360) - 1, twipsToPixels(5669 - 120), 2);

    QLabel* disclaimer = makeWrappingLabel(
        this, QStringLiteral("lblDisclaimer"),
        QStringLiteral("Предупреждение: При обнаружении каких-либо глюков, ошибок и т.д. "
                       "сообщайте в корпорацию Talvenor. Спасибо за использование Kvora!"),
        {255, 3480, 2910, 825});
    // The text needs a line more in this font; the label reaches down to the window's edge.
    disclaimer->resize(
        disclaimer->width(),
        std::max(disclaimer->height(), disclaimer->heightForWidth(disclaimer->width())));
    // QRect::bottom() is the label's last pixel row, so when the grown label reaches the window's
    // edge the window is made tall enough to leave two rows under it.
    if (disclaimer->geometry().bottom() >= height())
        setFixedHeight(disclaimer->geometry().bottom() + 3);

    QPushButton* ok = makeFlatButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), Lilac,
                                     {3480, 3480, 2220, 345});
    QPushButton* support =
        makeFlatButton(this, QStringLiteral("cmdSysInfo"), QStringLiteral("Техническая поддержка"),
                       Lilac, {3480, 3960, 2295, 435});
    // Calling close() on a WA_DeleteOnClose dialog also frees it.
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    connect(support, &QPushButton::clicked, this, [this] {
        m_app.dialogs.message(supportText(), MsgIcon::Information,
                              QStringLiteral("Техническая поддержка"));
    });
    setWindowTitle(QStringLiteral("О программе: ") + AppTitle);
}

// This is static, so it needs no open window; the paragraphs are joined with CrLf2, and the
// address comes from SupportEmail.
QString AboutBox::supportText()
{
    return QStringLiteral("Вы можете бесплатно получить обновление этой программы по электронной "
                          "почте. Для этого достаточно прислать соответствующее сообщение по "
                          "адресу ") +
           SupportEmail + QStringLiteral(".  Вы получите архив обновленного EXE-файла.") + CrLf2 +
           QStringLiteral("Присылайте ваши комментарии, замечания и т.д. Если возникнут вопросы в "
                          "процессе работы, пишите - ответ придет скоро.") +
           CrLf2 + QStringLiteral("Спасибо за использование продуктов компании Talvenor(R).");
}

} // namespace kvora
