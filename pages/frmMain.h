#pragma once

#include "PageFrame.h"

#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kvora {

// The home page: the owner's name, the balance and the unit, the converter, and the buttons that
// open the nine other pages. Its construction is the program's first loading step: it fixes the
// program's folder and makes the data folder there.
class frmMain : public PageFrame
{
    Q_OBJECT

public:
    // programFolder is the folder the program runs from; empty means the executable's folder.
    explicit frmMain(AppContext& app, Navigator& navigator, QWidget* parent = nullptr,
                     const QString& programFolder = QString());
    ~frmMain() override;

    // Copies the name, the balance and the unit from the record into the value labels.
    void RefreshHomeLabels();

    // The nine pages, in the order of their buttons.
    enum class Page
    {
        AddZar,
        Zan,
        PotrZar,
        Odol,
        Dohod,
        OldZan,
        OldPotr,
        OldOdol,
        OldBal
    };
    static constexpr int PageCount = 9;
    // Loads the page on its first opening, hands it this page's window state and caption, shows
    // it, refreshes it and hides this page.
    void openPage(Page page);
    // The page once it has been opened, else null.
    PageFrame* loadedPage(Page page) const;

    // Left edge of the description labels, in twips from the window's left edge.
    static constexpr int LblxLeft = 4680;

    QLabel* Label2;
    QLabel* lblName;
    QPushButton* cmdNewName;
    QLabel* Label3;
    QLabel* lblBal;
    QPushButton* cmdOldBal;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* lblIe;
    QPushButton* lblNewIe;
    QLabel* Label6;
    QPushButton* cmdAddZar;
    QPushButton* cmdDohod;
    QPushButton* cmdZan;
    QPushButton* cmdZanList;
    QLabel* Label7;
    QPushButton* cmdBuy;
    QPushButton* cmdOldPotr;
    QPushButton* cmdOdol;
    QPushButton* cmdOdolList;
    std::array<QLabel*, 8> lblx;
    QLabel* Label15;

    QGroupBox* Frame1;
    QLabel* Label10;
    QLabel* Label8;
    QLineEdit* txtSum;
    QPushButton* cmdReset;
    QPushButton* cmdOK;
    QLabel* Label9;
    QLineEdit* txtKurs1;
    QLabel* Label11;
    QLineEdit* txtKurs2;
    QLabel* Label12;
    QLabel* Label13;
    QLineEdit* txtRes;
    QLabel* Label14;

protected:
    void layoutContent(int W, int H) override;

private:
    void buildContent();
    void buildConverter();
    std::unique_ptr<PageFrame> makePage(Page page);
    void changeName();
    void changeUnit();
    void convert();
    void resetConverter();

    std::array<std::unique_ptr<PageFrame>, PageCount> m_pages;
};

} // namespace kvora
