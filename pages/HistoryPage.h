#pragma once

#include "core/HistoryKind.h"
#include "shell/PageFrame.h"

#include <QPointer>

namespace kvora {

class AllEntriesWindow;
class ColumnHeader;
class HistoryListBox;

// A page that lists one history newest first, clears it after a question and draws it as a
// graph. The five pages differ only in their history, texts and placement.
class HistoryPage : public PageFrame
{
    Q_OBJECT

public:
    HistoryPage(AppContext& app, Navigator& navigator, HistoryKind kind, QWidget* parent = nullptr);

    // Refills the list from the history: the non-empty slots from slot 1 on, without gaps.
    void refreshFromRecord() override;

protected:
    void layoutContent(int W, int H) override;

private:
    const HistoryList& history() const;
    void clearHistory();
    // The graph button: the history's graph, or its message when it has too few points.
    void showGraph();
    // "Все записи...": the window of every entry kept, over this page; brought forward when it
    // is open already.
    void showAllEntries();
    // Puts each name of the header over its column.
    void standCaptionsOverColumns();

    HistoryKind m_kind;
    HistoryListBox* m_list;
    ColumnHeader* m_header = nullptr; // none on the borrowed money's page
    // The buttons under the list, which move down as it grows.
    QList<QWidget*> m_buttons;
    // The content frame's and the list's heights at the design size, in pixels.
    int m_designContentHeight = 0;
    int m_designListHeight = 0;
    QPointer<AllEntriesWindow> m_allEntries;
};

} // namespace kvora
