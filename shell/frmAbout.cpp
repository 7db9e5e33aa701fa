/*
 * Builds the fixed-size, non-modal About dialog, which deletes itself once closed. The logo,
 * texts, rule line, disclaimer and two buttons are placed in twips; two labels are then widened or
 * heightened to fit their text. After that, the constructor fills the caption and the two version
 * labels from the version constants and the build stamp held in m_app.state. cmdOK closes the
 * dialog; cmdSysInfo shows supportText through the app's message dialog.
 */
#include "frmAbout.h"

#include "AppContext.h"
#include "Launcher.h"
#include "Look.h"

#include <QLabel>
#include <QPushButton>

namespace kvora {

namespace {

// The accessible name is the text at creation. Labels filled later (lblVersion, lblRel) therefore
// set it again after setText.
QLabel* aboutLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf8(name));
    setTextColour(label, Qt::black);
    label->setAccessibleName(text);
    return label;
}

QPushButton* aboutButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setStyleSheet(flatButtonStyle(ButtonLilac));
    button->setAccessibleName(text);
    return button;
}

} // namespace

frmAbout::frmAbout(AppContext& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // The caller's windows stay usable while it is open. WA_DeleteOnClose frees it when closed,
    // including through cmdOK.
    setModal(false);
    setFont(uiFont());
    setBackground(this, Qt::white);
    setFixedSize(twipsToPixels(5835), twipsToPixels(4485));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Talvenor Kvora"));
    Image1->setPixmap(shellPicture(QStringLiteral("logo")));
    placeTw(Image1, 0, 0, 5310, 1995);

    lblVersion = aboutLabel(this, "lblVersion", QString());
    placeTw(lblVersion, 1080, 2040, 4275, 225);
    lblRel = aboutLabel(this, "lblRel", QString());
    placeTw(lblRel, 1080, 2280, 3975, 255);
    lblDescription =
        aboutLabel(this, "lblDescription",
                   QStringLiteral("Этот продукт предназначен для управления финансовыми делами "
                                  "пользователей. Компонент комплекса Domarix 2001."));
    lblDescription->setWordWrap(true);
    placeTw(lblDescription, 120, 2520, 5685, 450);
    Метка1 = aboutLabel(this, "Метка1", QStringLiteral("E-mail  - ") + SupportEmail);
    placeTw(Метка1, 120, 3000, 2175, 255);
    // The address is wider than its label's design width; it must stay readable.
    Метка1->resize(std::max(Метка1->width(), Метка1->sizeHint().width()), Метка1->height());

    Line1 = new QWidget(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setAccessibleName(QStringLiteral("Линия"));
    setBackground(Line1, Qt::black);
    // A 2-pixel line starts one pixel above twip 3360, so it straddles that row, and runs from 120
    // to 5669 twips.
    Line1->setGeometry(twipsToPixels(120), twipsToPixels(3360) - 1, twipsToPixels(5669 - 120), 2);

    lblDisclaimer = aboutLabel(
        this, "lblDisclaimer",
        QStringLiteral("Предупреждение: При обнаружении каких-либо глюков, ошибок и т.д. "
                       "сообщайте в корпорацию Talvenor. Спасибо за использование Kvora!"));
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTw(lblDisclaimer, 255, 3480, 2910, 825);
    // The text needs a line more in this font; the label reaches down to the window's edge.
    lblDisclaimer->resize(
        lblDisclaimer->width(),
        std::max(lblDisclaimer->height(), lblDisclaimer->heightForWidth(lblDisclaimer->width())));
    // geometry().bottom() is the label's last pixel row, so bottom + 3 leaves two pixels below it.
    // The window only ever grows here.
    if (lblDisclaimer->geometry().bottom() >= height())
        setFixedHeight(lblDisclaimer->geometry().bottom() + 3);

    cmdOK = aboutButton(this, "cmdOK", QStringLiteral("OK"));
    placeTw(cmdOK, 3480, 3480, 2220, 345);
    cmdSysInfo = aboutButton(this, "cmdSysInfo", QStringLiteral("Техническая поддержка"));
    placeTw(cmdSysInfo, 3480, 3960, 2205, 435);
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] {
        m_app.dialogs.message(supportText(), MsgIcon::Information,
                              QStringLiteral("Техническая поддержка"));
    });

    // Loading sets the caption and the two version texts.
    setWindowTitle(QStringLiteral("О программе: ") + AppTitle);
    // The revision fills both %3 places: for example 2, 1, 7 gives "Версия 2.1.7  (Билд 7)".
    lblVersion->setText(QStringLiteral("Версия %1.%2.%3  (Билд %3)")
                            .arg(VersionMajor)
                            .arg(VersionMinor)
                            .arg(VersionRevision));
    lblVersion->setAccessibleName(lblVersion->text());
    // The stamp is read once, when the dialog is built.
    lblRel->setText(QStringLiteral("Версия обновления: ") + m_app.state.BuildStamp);
    lblRel->setAccessibleName(lblRel->text());
}

// Three paragraphs separated by CrLf2, with SupportEmail inserted into the first.
QString frmAbout::supportText()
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
