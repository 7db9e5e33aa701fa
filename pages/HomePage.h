#pragma once

#include "core/HistoryKind.h"
#include "shell/PageFrame.h"

#include <array>
#include <memory>
#include <variant>

class QLabel;
class QLineEdit;

namespace kvora {

// The home page: the owner's name, the balance and the unit, which follow the budget's changes,
// the converter, and the buttons that open the nine other pages.
class HomePage : public PageFrame
{
    Q_OBJECT

public:
    explicit HomePage(AppContext& app, Navigator& navigator, QWidget* parent = nullptr);

    // The four operations, each on a page of its own.
    enum class Operation
    {
        Income,
        Borrow,
        Spend,
        Lend
    };
    static constexpr std::size_t OperationCount = 4;
    // A page the home page opens: an operation's, or the list of one history.
    using Page = std::variant<Operation, HistoryKind>;
    static constexpr std::size_t PageCount =
        OperationCount + std::tuple_size_v<std::decay_t<decltype(HistoryKinds())>>;
    // Loads the page on its first opening, hands it this page's window state and caption, shows
    // it, refreshes it and hides this page.
    void openPage(Page page);
    // The page once it has been opened, else null.
    PageFrame* loadedPage(Page page) const;

protected:
    void layoutContent(int W, int H) override;

private:
    // Copies the name, the balance and the unit from the record into the value labels.
    void RefreshHomeLabels();
    void buildContent();
    // Builds the converter; its controls in reading order.
    QList<QWidget*> buildConverter();
    std::unique_ptr<PageFrame> makePage(Page page);
    void changeName();
    void changeUnit();
    void convert();
    void resetConverter();

    // The record's values.
    QLabel* m_name;
    QLabel* m_balance;
    QLabel* m_unit;
    // What each page button does, beside it (lblx0 to lblx7).
    std::array<QLabel*, 8> m_descriptions;
    // The converter's boxes.
    QLineEdit* m_sum;
    QLineEdit* m_rate;
    QLineEdit* m_otherRate;
    QLineEdit* m_result;
    // The pages once opened: the operations', then the histories' in HistoryKind's order.
    std::array<std::unique_ptr<PageFrame>, PageCount> m_pages;
    static std::size_t slotOf(Page page);
};

} // namespace kvora
